#pragma once

#include "platform/report_span.h"

#include <QDateTime>

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

namespace occupancy_days {
struct CheckOutTimes;
struct Occupancy;
} // namespace occupancy_days

// The room occupancy analysis (d_kfhzb5): one row per room type of 客房规格表 by name (id "1"), then the
// rows of the group guests "团体" and of the individual guests "散客" (id "2"), each section with
// its total line. Per row: occupied room-days (zff; a type's shares from occupancy_days, a guest
// row's whole days: 散客 counts every guest not marked 团体), the rate over the rooms in service
// (当前状态 0, 1, 2; the guest rows over all rooms) and the days of the span (dhf), the stays
// (hcf: history rows by 退房时间 in the span, and every current stay), the room fees posted
// (cyf: jd_gffb by rzrq in the span) and the average price (zf = fees / room-days). A room counts
// under its type now. Rates and averages round half away from zero; a zero divisor gives 0.
namespace room_occupancy {

// Columns lb 类型, zff 入住天次, dhf 入住率, hcf 入住房次, cyf 总房费, zf 平均房价 and the section
// key id; header texts t_2 (title), t_3 (period), t_4 (print time).
const dw::Definition &d_kfhzb5();

// Empties `store` (holding d_kfhzb5), sets its header and appends its rows; `days` are the
// occupancy's shares over the span, `dayCount` the days from the first picker's date to the
// last's, both counted. False when a read failed (t.sqlerrtext tells why): the rows then stop
// where it failed.
bool build(Transaction &t, const reports::Span &span, int dayCount, const occupancy_days::Occupancy &days,
           const reports::Heading &heading, dw::DataStore &store);

} // namespace room_occupancy
