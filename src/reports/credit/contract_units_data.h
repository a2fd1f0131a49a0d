#pragma once

#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// 协议单位消费报表 (dw_search_xydwpayoff): the settled guests of contract units, one row each, with
// the room fee, telephone, dining and sundry charges of their whole stay and their rooms. Two
// statements (the guests with their sums, then their rooms); only reads.
namespace contract_units {

// xyh 协议号, xydw 协议单位, fjmc 房间名称, kff 客房费, dhf 电话费, cyf 餐饮费, cf 杂费, krbh (hidden);
// summary t_5 "合计：", compute_1 … compute_4 (kff, dhf, cyf, cf); header t_1 title, t_2 period,
// t_3 print time.
const dw::Definition &dw_search_xydwpayoff();

// Fills `store` (holding dw_search_xydwpayoff) with the guests whose 离开 = 1, whose 协议单位 is
// not empty and whose 离开时间 is in the span (both bounds included), by 离开时间 and number; each
// sum over all the guest's rows (0 without any), the unit's xydwbh (empty without a unit row),
// the rooms of his stay rows joined by ";" in the order they were written. Writes the header
// texts. False when the read failed: no rows then.
bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store);

} // namespace contract_units
