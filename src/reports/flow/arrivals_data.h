#pragma once

#include "platform/dw_definition.h"
#include "platform/report_span.h"

#include <QString>
#include <QVariant>

class Transaction;

namespace dw {
class DataStore;
}

// dw_search_user2: the guests of 客人信息表 registered within the span (both ends included) with
// one arrival kind (yd_flag "1" from a reservation, "0" walk-in), no heading texts. Each line's
// fjmc and fj are replaced by the guest's rooms and day prices: the current stays of
// 客房客人入住表 first, then the past ones of 客房客人入住历史表 (room with a trailing "*"), joined
// by ";", as the guest query shows them: a stay without an amount while its days are not 0
// leaves the whole price text empty. Only reads.
namespace arrivals {

inline constexpr char kReservedTitle[] = "预订入住客人报表";
inline constexpr char kWalkInTitle[] = "直接抵店客人报表";
inline constexpr char kReserved[] = "1";
inline constexpr char kWalkIn[] = "0";

const dw::Definition &dw_search_user2();

// Replaces the store's rows. False when a read failed (t.sqlerrtext): the store is then empty.
bool build(Transaction &t, const reports::Span &span, const QString &arrivalKind, dw::DataStore &store);

} // namespace arrivals
