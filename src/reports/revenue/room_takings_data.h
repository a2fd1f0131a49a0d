#pragma once

#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// What every room took in over a span: its room fees posted (jd_gffb by rzrq) and its
// telephone, dining and sundry charges (u_dhfqd, u_cyfqd, 杂费详单表 by rq), all by room name,
// whatever guest or state; one row per room of 客房信息表 in room-name order, a totals line.
namespace room_takings {

// The two layouts of the report, with the same columns lb "房间号", fjlb "房间类型", zff
// "房间费", dhf "电话费", cyf "餐饮费", zf "杂费", hj "合计", the totals line (t_1 "合计:"
// and the column sums) and the header texts t_2 (title), t_3 (period) and t_4 (print time).
const dw::Definition &d_kfhzb2();  // 客房消费汇总报表
const dw::Definition &d_kfhzb();   // 客房营业汇总报表

// Fills `store` (of either layout) with the rooms' takings in `span` and sets its header texts
// (the title of its own layout). A failed read leaves the report without rows, the header set,
// and returns false with the database's text in t.sqlerrtext.
bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store);

} // namespace room_takings
