#pragma once

#include "reports/occupancy/period_walk.h"

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

namespace occupancy_days {
struct Occupancy;
} // namespace occupancy_days

namespace reports {
struct Span;
} // namespace reports

// The occupancy rates (d_jyfxrzl): per period of the span (period_walk: days, 7-day weeks from
// its first day, calendar months divided by their full length) the occupied room-days as a
// percentage of the rooms in service (当前状态 0, 1, 2) times the period's divisor, over all rooms
// or, with the split, per room type of 客房规格表 by type name. Rounded half away from zero to 2
// places; no rooms in service gives 0.
namespace occupancy_rate {

// The chart: rzl 入住率 (value), rq 日期 (category: "mmdd", "第01周" or "yymm"), gg 房间规格
// (series; empty without the split); titled "客房入住率分析".
const dw::Definition &d_jyfxrzl();
// Its table copy for the export: rzl "入住率", rq "日期".
const dw::Definition &d_jyfxrzl2();

// Empties `store` (holding d_jyfxrzl) and appends one row per period (and type, with the split).
// `span` ends at the server's time already; `days` are its shares. False when a read failed
// (t.sqlerrtext tells why): no row then.
bool build(Transaction &t, const reports::Span &span, const occupancy_days::Occupancy &days,
           period_walk::Breakdown breakdown, bool split, dw::DataStore &store);

} // namespace occupancy_rate
