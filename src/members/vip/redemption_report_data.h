#pragma once

#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// The points redemption report (客户积分兑换报表, d_dhjfcx): the redemptions of u_djb stamped
// within the span, both bounds included, in the order made, with the total of their cash values
// (compute_1, exact). Only reads.
namespace redemption_report {

inline constexpr char kReportName[] = "客户积分兑换报表";

// Shown vipbh, hykh, khmc, yjf, xjf, dxj, rq ("yy-mm-dd hh:mm"), czy, bz; kept u_id, djp.
// Header texts t_1 (title), t_2 (period), t_3 (print time); the summary t_5 "合计：" under
// xjf and compute_1 under dxj.
const dw::Definition &d_dhjfcx();

// Replaces the store's rows by the span's redemptions and sets the header texts from the
// heading and the span. False when the read failed (t.sqlerrtext tells why): the store is then
// empty, its header texts set.
bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store);

} // namespace redemption_report
