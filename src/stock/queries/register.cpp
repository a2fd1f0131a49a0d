#include "platform/windows.h"
#include "stock/queries/names.h"
#include "stock/queries/w_crkhz.h"

namespace stock_queries {

void registerWindows()
{
    windows::registerWindow(QString::fromLatin1(names::w_crkhz), [] { return new w_crkhz; });
}

} // namespace stock_queries
