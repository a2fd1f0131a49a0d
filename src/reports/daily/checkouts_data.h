#pragma once

#include "platform/dw_definition.h"
#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
}

// The day's check-outs (dw_rbb_jz): every row of 客房客人入住历史表 whose 退房时间 lies in the
// span, both bounds included, settled or not. Its 电话费, 餐饮费 and 杂费 are not the row's own but
// the sums of the settled entries (结账 = 1) of 附加费用表 for its guest and room, whenever
// posted, 0 without any; a guest's sums in a room stand on his first row there, the later rows of
// that room (a room change back, an extension) show 0, so the totals count them once. Only reads.
namespace checkouts {

inline constexpr char kReportName[] = "当日退房客人报表";

const dw::Definition &dw_rbb_jz();

// Replaces the store's rows by the span's check-outs and sets t_5, t_3 and t_2. False when the
// read failed (t.sqlerrtext tells why): the store is then empty, its header set.
bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store);

} // namespace checkouts
