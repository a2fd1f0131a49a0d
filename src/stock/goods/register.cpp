/*
 * Registers the goods list, the goods entry form and the code list windows under their names, each
 * with a lambda that builds the window.
 */
#include "platform/windows.h"
#include "stock/goods/names.h"
#include "stock/goods/stock_code_list_members.h"
#include "stock/goods/w_splr.h"
#include "stock/goods/w_spsz.h"
#include "stock/goods/w_stock_code_list.h"

namespace stock_goods {

void registerWindows()
{
    windows::registerWindow(QString::fromLatin1(names::w_spsz), [] { return new w_spsz; });
    windows::registerResponseWindow(QString::fromLatin1(names::w_splr), [] { return new w_splr; });
    // Capturing member by reference holds because members() returns a static list.
    for (const stock_code_lists::Member &member : stock_code_lists::members())
        windows::registerWindow(QString::fromLatin1(member.window), [&member] { return new w_stock_code_list(member); });
}

} // namespace stock_goods
