#pragma once

#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// The room business credit summary (客房营业挂帐汇总报表, d_gzhzb): one row per credit unit of
// the settled stays (credit_stays), in the order the units are first met, with the stays' room
// charges and their guests' charges by kind, a guest and room's lines counted once, and a totals
// line. Only reads.
namespace room_credit {

inline constexpr char kReportName[] = "客房营业挂帐汇总报表";

// Columns lb "挂帐单位", zff "房间费", dhf "电话费", cyf "餐饮费", zf "杂费" (items other than the
// next three), swf "商务费", hcf "会场费", csf "超市费", hj "合计"; the column sums compute_2,
// compute_4, compute_3, compute_5, compute_6, compute_8, compute_1, compute_9 below; header texts
// t_2 (title), t_3 (period), t_4 (print time).
const dw::Definition &d_gzhzb();

// Replaces the store's rows by the span's and sets its header texts. False when a read failed
// (t.sqlerrtext tells why): the report is then empty, its header set.
bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store);

} // namespace room_credit
