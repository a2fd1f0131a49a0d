#pragma once

#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// The complimentary rooms (免费房报表, dw_mff): the stays settled in a span whose 折扣 is 0 or
// empty, each with the settled telephone, dining and sundry extras of its guest in its room
// (附加费用表, 结账 = 1, over all time), and the totals of the room charges and the extras.
// One statement, the extras summed per guest and room in it; only reads.
namespace complimentary {

// Columns as the report shows them (客人编号 krbh … 说明), the hidden ones after; extras dhf, cyf,
// zf; summary compute_1 … compute_4 (应付价格, dhf, cyf, zf); header t_5 title, t_2 period,
// t_3 print time.
const dw::Definition &dw_mff();

// Fills `store` (holding dw_mff) with the stays whose 结帐时间 is in the span (both bounds
// included) and whose 折扣 is 0 or null, ordered by 结帐时间 and then 历史编号. A guest's extras
// in a room stand on the first of his lines in that room only; the others show 0, as does a
// line without settled extras. Writes the header texts. False when the read failed
// (t.sqlerrtext tells why): no line then, the header texts are set.
bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store);

} // namespace complimentary
