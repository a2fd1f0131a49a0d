#pragma once

#include "platform/report_span.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// Room revenue of settled stays (已结账 = 1) grouped by the calendar day, ISO week, month,
// quarter or year of their check-out time (退房时间), optionally limited to whole check-out
// dates. The report holds one line per group: the group's label (`timed`), its revenue
// (`income`) and its number of stays (`hisno`), in time order, with the total revenue below.
// The stays' four places are summed as they are: a group's revenue is rounded to cents once,
// and the total (and the mean revenue) from the unrounded sums, once. The stays themselves are
// read only for the export.
//
// Group labels: a day shows its first stay's check-out time; a week "2026年第53周" (ISO 8601:
// Monday first, numbered in the ISO week-year, so 2027-01-01 falls in 2026's week 53); a month
// "2026年12月"; a quarter "2026年第4季度" (January–March first); a year "2026年".
namespace income_by_time {

enum class Grouping { Day, Week, Month, Quarter, Year };

// The report layout of a grouping: dw_report_income12 (day), 22 (week), 32 (month), 42 (quarter),
// 52 (year).
const dw::Definition &layoutOf(Grouping grouping);

// The stays of a range, one line each: 时间 (timed), 应付价格, 历史编号.
const dw::Definition &d_income_stays();

// Check-out dates to report; none: every settled stay.
using Range = std::optional<reports::Span>;
// The whole days from `first` to `last`, both included; a first after the last is swapped.
reports::Span daysBetween(QDate first, QDate last);

// Fills `store` (a layout of the grouping) with the groups of the settled stays in `range`.
// False when the read failed (t.sqlerrtext tells why); the store is then empty.
bool fillGroups(Transaction &t, const Range &range, Grouping grouping, dw::DataStore &store);

// Fills `store` (d_income_stays) with the settled stays in `range`, in check-out order.
// False when the read failed; the store is then empty.
bool fillStays(Transaction &t, const Range &range, dw::DataStore &store);

// The nine figures of a filled report, as shown, taken over its stays: 记录条数 (the distinct
// group revenues), 最高收入, 最低收入, 平均收入 (the mean of the stays' group revenues), 总收入,
// 最高人次, 最低人次, 平均人次 (the mean of the stays' group counts, half away from zero), 总人次.
// Amounts "￥" with two decimals, no grouping; counts plain. No groups: "0" and "￥0.00".
using Figures = std::array<QString, 9>;
Figures figuresOf(const dw::DataStore &report);

} // namespace income_by_time
