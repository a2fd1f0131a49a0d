#include "platform/windows.h"
#include "stock/queries/names.h"
#include "stock/queries/w_kccx.h"

namespace stock_queries {

void registerWindows()
{
    windows::registerWindow(QString::fromLatin1(names::w_kccx), [] { return new w_kccx; });
}

} // namespace stock_queries
