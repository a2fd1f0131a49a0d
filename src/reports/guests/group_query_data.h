#pragma once

#include "platform/dw_definition.h"
#include "platform/report_span.h"

#include <optional>

class Transaction;

namespace dw {
class DataStore;
}

// The group query (dw_search_tt): the group registrations of 客人信息表 (客人类别 "团体") whose
// 登记时间 lies in the span, both bounds included, in the order the database gives them; and the
// number of members a group has in u_krxxtt. Only reads.
namespace group_query {

inline constexpr char kReportName[] = "团体信息资料报表";

const dw::Definition &dw_search_tt();

// Replaces the store's rows by the span's groups and sets t_1 (hotel name and title) and t_2
// (the span). False when the read failed (t.sqlerrtext tells why): the store is then empty, its
// header set.
bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store);

// The members of the group in u_krxxtt; none when the count failed.
std::optional<int> memberCount(Transaction &t, const QString &group);

} // namespace group_query
