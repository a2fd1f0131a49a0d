#pragma once

#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// "客源国籍分析报表" (d_gbfx): the stays settled within the span (结帐时间, both ends included), one
// line per nationality (gb of the guest as stored; null, empty, no guest row or "其他": "其他")
// with the stays counted (rc), their room fees (kff, a null fee 0) and the telephone, dining and
// sundry fees of 附加费用表 (every row of the guest), each guest's fees once. Lines in the order
// each nationality first occurs among the stays taken as settled (结帐时间, then 历史编号); a
// totals line.
// Only t_1 in the heading, set by the window. Only reads.
namespace nationality {

inline constexpr char kTitle[] = "客源国籍分析报表";
inline constexpr char kOther[] = "其他";

const dw::Definition &d_gbfx();

// Replaces the store's rows. False when the read failed (t.sqlerrtext): the store is then empty.
bool build(Transaction &t, const reports::Span &span, dw::DataStore &store);

} // namespace nationality
