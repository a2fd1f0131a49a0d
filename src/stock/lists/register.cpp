/*
 * Registers a w_stock_list window for each Member, captured by reference because members() is
 * static.
 */
#include "platform/windows.h"
#include "stock/lists/stock_lists_data.h"
#include "stock/lists/w_stock_list.h"

namespace stock_lists {

void registerWindows()
{
    for (const Member &member : members())
        windows::registerWindow(member.window, [&member] { return new w_stock_list(member); });
}

} // namespace stock_lists
