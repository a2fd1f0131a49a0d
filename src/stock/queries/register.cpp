#include "platform/windows.h"
#include "stock/queries/names.h"
#include "stock/queries/w_kcbs.h"

namespace stock_queries {

void registerWindows()
{
    windows::registerWindow(QString::fromLatin1(names::w_kcbs), [] { return new w_kcbs; });
}

} // namespace stock_queries
