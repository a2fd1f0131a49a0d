#pragma once

#include "frontdesk/vouchers/itemised_bill.h"
#include "frontdesk/vouchers/itemised_bill_data.h"
#include "platform/dw_definition.h"
#include "uikit/text_table.h"

#include <QString>
#include <optional>

namespace dw {
class DataStore;
}

// The itemised room bill layouts: dw_list_leave_zs (客房结帐单) and its English copy
// dw_list_leave_zs_e, which differs only in its closing line. They have no query: the window
// fills one row per bill line, with the guest block and the room's first stay on every row (the
// header shows the page's first row), and the texts t_1, t_3, t_4 and t_8.
// compute_2 is TOTAL (Σ jje), compute_3 NET PAYMENT (compute_2 − Σ dje).
namespace vouchers {

// The layout of that name; none for any other name.
std::optional<dw::Definition> itemisedLayout(const QString &dwid);

// Replaces the store's rows by the bill's lines and sets the texts given (a text left out keeps
// its design text).
void fillItemised(dw::DataStore &store, const itemised::RoomBill &bill, const itemised::Guest &guest, const TextTable &texts);

} // namespace vouchers
