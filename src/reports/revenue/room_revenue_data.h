#pragma once

#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// Room revenue of the settled stays checked out in a span, one line per room (dw_statistics_room6)
// or per room type (dw_statistics_room22): the amount due, the billing units, the stays and the
// average price per unit, with totals of the first three. One grouped read; only reads.
namespace room_revenue {

enum class Grouping { Room, RoomType };

// Line columns: 房间名称 (by room only), 规格名称, 应付价格 (the amount, cents), 实住天数 (the
// units), 总人次 (the stays), 均价 (amount / units, 0 when the units are 0 or less). Summary:
// compute_1, compute_7, compute_9 (totals of amount, units, stays). Header texts t_4, t_5, t_6,
// t_8, t_9, t_10, t_11, compute_6; the page line compute_8.
const dw::Definition &dw_statistics_room6();
const dw::Definition &dw_statistics_room22();
const dw::Definition &layoutOf(Grouping grouping);

// Fills `store` (holding layoutOf(grouping)) with the lines of the stays with 已结账 = 1 and
// 退房时间 in the span (both bounds included), ordered by room or type, and writes the header:
// the title, the business period, the operator, the hotel line, the print date and the contact
// lines of 酒店信息表 row 1 (masked when the row cannot be read). False when the read failed
// (t.sqlerrtext tells why): the store then holds no line, the header texts are set.
bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, Grouping grouping,
           dw::DataStore &store);

} // namespace room_revenue
