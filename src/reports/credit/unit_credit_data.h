#pragma once

#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// 挂帐客人报表 (d_gzcx): per credit unit of 签单部门表 the sums of its sign bills signed in a span,
// unpaid (已结账 0) and paid (已结账 1). One grouped statement; only reads.
namespace unit_credit {

// dwmc 挂帐单位, fzr 负责人, wjje 未结金额, yjje 已结金额; summary t_5 "合计：", compute_1 (wjje),
// compute_2 (yjje); header t_1 title, t_2 period, t_3 print time.
const dw::Definition &d_gzcx();

// Fills `store` (holding d_gzcx) with one row per unit whose unpaid or paid sum over the bills
// signed in the span (both bounds included) is a value other than 0; a sum over no bills stays
// an empty cell. Bills of another 已结账, or of a unit not in 签单部门表, count nowhere. Units in
// the order of 签单部门表's names. Writes the header texts. False when the read failed: no rows.
bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store);

} // namespace unit_credit
