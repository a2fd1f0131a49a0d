/*
 * Ties four window names to functions that build the windows, so nothing is constructed at
 * registration.
 */
#include "platform/windows.h"
#include "stock/queries/names.h"
#include "stock/queries/w_crkhz.h"
#include "stock/queries/w_kcbs.h"
#include "stock/queries/w_kccx.h"
#include "stock/queries/w_pccx.h"

namespace stock_queries {

void registerWindows()
{
    // Each factory makes a new window without a parent, so no parent widget will delete it.
    windows::registerWindow(QString::fromLatin1(names::w_kcbs), [] { return new w_kcbs; });
    windows::registerWindow(QString::fromLatin1(names::w_kccx), [] { return new w_kccx; });
    windows::registerWindow(QString::fromLatin1(names::w_pccx), [] { return new w_pccx; });
    windows::registerWindow(QString::fromLatin1(names::w_crkhz), [] { return new w_crkhz; });
}

} // namespace stock_queries
