#pragma once

#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// The room check-out report (客房结帐报表, dw_report_room2): every settled stay of the guests
// whose account closed (客人信息表.离开时间) in a span, one line each, grouped by room with the
// room's days and charges, and the period's room income. Only reads.
namespace room_checkout {

// Columns 客人信息表_姓名 … 客人信息表_实付款 (the shown ones in the report's order: 房号, 日期,
// 客人姓名, 证件类型, 证件号码, 预住, 实住, 预价, 折扣, 实付客房费, 退房操作员); group trailer
// compute_4, summary compute_7, page line compute_8; header t_1, t_10, t_7, t_8, t_9, t_2,
// compute_1, t_5.
const dw::Definition &dw_report_room2();

// The trailer of a room: "该房间共入计入住<days>天；共计带来收入￥ <amount> 元".
QString roomTrailer(const QString &days, const QString &amount);

// Fills `store` (holding dw_report_room2) with the stays with 已结账 = 1 whose guest's 离开时间
// lies in the span (both bounds included), ordered by room name as text, then check-in time, and
// writes the header (the contact lines of 酒店信息表 row 1, masked when it cannot be read). False
// when the read failed (t.sqlerrtext tells why): no line then, the header texts are set.
bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store);

} // namespace room_checkout
