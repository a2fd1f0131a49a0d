#pragma once

#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// "旅行社业绩报表" (d_lxsbb): the guest accounts settled and left (离开 1) within the span
// (离开时间, both ends included) that name a travel agency (lxs neither null nor empty), one line
// per agency name as written: the accounts (zcs), their persons (zrs, 随行人数, null 0), and the
// room (应付价格 of every history row of the guest, null 0), telephone, dining and sundry charges
// (every 附加费用表 row of the guest). Lines in the order each agency first occurs among the
// accounts taken as settled (离开时间, then 客人编号); a totals line. The heading t_2, t_3, t_4
// (kHeader), set by the window. Only reads.
namespace agency_performance {

inline constexpr char kTitle[] = "旅行社业绩报表";

inline const reports::HeaderObjects kHeader{QStringLiteral("t_2"), QStringLiteral("t_4"), QStringLiteral("t_3")};

const dw::Definition &d_lxsbb();

// Replaces the store's rows. False when the read failed (t.sqlerrtext): the store is then empty.
bool build(Transaction &t, const reports::Span &span, dw::DataStore &store);

} // namespace agency_performance
