#pragma once

#include "platform/report_span.h"
#include "reports/occupancy/period_walk.h"

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// Room-fee revenue per period: the charge due (应付价格) of every stay history row settled in the
// span, booked whole on the day of its 结帐时间, its type the room's current one (客房信息表; a
// room without a row there has an empty type). A day shows its total; a week and a month the
// average per calendar day (the week's days, the month's full length), to the cent, halves away
// from zero: the charges' four places are summed as they are and rounded once, there. One read
// of the day totals per type, summed by the database: nothing is written.
namespace room_fee_revenue {

// The chart: values sy "收益", categories rq "日期", one series per gg "房间规格"; "客房收益分析".
const dw::Definition &d_jyfxsy();
// Its table copy for the export: sy "收益", rq "日期", gg "规格".
const dw::Definition &d_jyfxsy2();

// Fills `chart` (holding d_jyfxsy()) with one row per period of the span (period_walk), or with
// the split one per period and type of 客房规格表 by type name; without the split gg is
// null. Periods without settlements show 0. False when a read failed (t.sqlerrtext tells why):
// the chart is then left empty.
bool build(Transaction &t, const reports::Span &span, period_walk::Breakdown breakdown, bool split,
           dw::DataStore &chart);

} // namespace room_fee_revenue
