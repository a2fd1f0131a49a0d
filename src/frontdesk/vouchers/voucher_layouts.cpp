/*
 * Finds a layout by asking the deposit, settlement and itemised families in turn; the first that
 * knows the name supplies it.
 */
#include "frontdesk/vouchers/voucher_layouts.h"

#include "frontdesk/vouchers/itemised_layouts.h"
#include "frontdesk/vouchers/layout_parts.h"

namespace vouchers {

std::optional<dw::Definition> layout(const QString &dwid)
{
    if (std::optional<dw::Definition> deposit = parts::depositLayout(dwid))
        return deposit;
    if (std::optional<dw::Definition> settlement = parts::settlementLayout(dwid))
        return settlement;
    return itemisedLayout(dwid);
}

} // namespace vouchers
