#pragma once

#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// What the guests who settled in a span paid, room by room (dw_jzbb):
//  - every guest whose account was closed in the span (离开 1, 离开时间 in it) and paid by cash
//    (付费方式 1), bank card (5) or one-card (6): a row per stay-history row, the room's settled
//    extras (附加费用表, 结账 1) with the guest's first row of the room only, and the row's total
//    under the kind's column; a room the
//    guest left by a change (客人换房表) that holds settled extras and has no history row of its
//    own follows the row of the room moved into, with those extras only;
//  - a combined payment (7): one row for the guest, rooms joined by ";" (the latest first), room
//    charges and extras added (a room's extras once), and the account's amounts xj, ykt and yhk
//    as paid;
//  - then every sign bill paid off in the span (签单结账表, 已结账 1, 结账日期 in it): one row with
//    the bill's room and its amount (签单金额) as cash.
// Guests by closing time, their rooms by check-in, bills by the time paid off.
namespace guest_checkout {

const dw::Definition &dw_jzbb();

// Fills `store` (of dw_jzbb) for `span` and sets its header texts. A failed read leaves the
// report without rows, the header set, and returns false with the database's text in
// t.sqlerrtext.
bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store);

} // namespace guest_checkout
