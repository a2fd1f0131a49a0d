#pragma once

#include "hotel_builder.h"
#include "platform/report_span.h"

#include <QDate>
#include <QDateTime>

// A small hotel whose report figures can be checked by hand: report_fixture::build(h) writes the
// facts below, nothing else (no current stays, no shifts). It is a fixture for the reports only:
// payments are not journalled, and one settled stay has no guest row, so the shared books
// (invariants.h) do not balance on it.
//
// Days: D = kDay (2026-03-10, the report day), P = kDayBefore (2026-03-09); Y = 2025-12-31 and
// N = 2026-01-01 (a year end). Times are hh:mm (seconds 0) unless written.
//
// Room types (客房规格表, 价格一 .. 价格四; 五 to 八 as 四):
//   标准间 200.00 200.00 200.00  80.00
//   豪华间 300.00 300.00 300.00 120.00
//   特价间   0.00 (every price 0)
// Rooms (客房信息表, all vacant, 2 beds, 记价方式 "1"): 101 102 103 标准间 on 一楼; 201 202 豪华间
// on 二楼; 301 特价间 on 三楼.
// Credit unit 东方公司.
//
// Guests (客人信息表; 付费方式 1 cash, 2 sign bill, 5 bank card, 6 one-card, 7 combined; 离开 1 and
// 离开时间 = the settlement unless written; 客人类别 散客 unless written):
//   26-03-09001 郑六   kind 1, left D 18:00
//   26-03-09002 冯八   kind 1, left D 18:00
//   26-03-09003 钱一   kind 1, left D 11:00
//   26-03-09004 孙二   kind 2, 签单部门 东方公司, left D 12:00
//   26-03-09005 李三   kind 5, left D 10:30
//   26-03-09006 周四   kind 6, left D 09:00
//   26-03-10001 吴五   kind 7, xj 170.00, ykt 300.00, qd and yhk null, left D 23:59:00
//   26-03-10002 褚十   kind 1, 客人类别 团体, two rooms, left D 22:00
//   26-03-10003 王七   kind 1, left D 16:00
//   26-03-10004 陈九   kind 1, 离开 0, 离开时间 null (checked out, not settled)
//   26-03-10005 卫十一 kind 1: his 客人信息表 row is removed after his facts (no guest row)
//   26-03-10006 蒋十二 kind 1, left D 23:59:30
//   25-12-30001 韩十三 kind 1, left Y 11:00
//   25-12-31001 杨十四 kind 1, left N 09:00
//
// Stay history (客房客人入住历史表); 记价方式 "1" unless written; 实住天数 = 预住天数 = 1 unless written;
// settled rows have 结帐时间 as written:
//   #   guest   room type  入住      退房          预定    应付    折扣  实住  czflag      结帐时间
//   Y1  韩十三  101  标准  Y-1 12:00 Y 11:00       200.00  200.00  100   1                 Y 11:00
//   N1  杨十四  102  标准  Y 14:00   N 09:00       200.00  200.00  100   1                 N 09:00
//   H1  钱一    101  标准  P 14:00   D 11:00       200.00  200.00  100   1                 D 11:00
//   H2  孙二    102  标准  P 15:00   D 12:00       200.00  150.00   75   1                 D 12:00
//   H3  李三    201  豪华  P 18:00   D 10:30       300.00  100.00  null  1                 D 10:30
//   H4  周四    202  豪华  P 20:00   D 09:00       300.00  150.00   50   1                 D 09:00
//   H5  吴五    201  豪华  D 12:00   D 15:00       300.00  100.00  100   0     换房 (hffj 202) D 23:59:00
//   H6  吴五    202  豪华  D 15:00   D 23:59:00    300.00  300.00  100   1                 D 23:59:00
//   H7  郑六    103  标准  P 10:00   D 10:00       200.00  200.00  100   1     异价续房    D 18:00
//   H8  郑六    103  标准  D 10:00   D 18:00       180.00  180.00   90   1                 D 18:00
//   H9  王七    102  标准  D 13:00   D 16:00        40.00   40.00  100   1     记价方式 "0" D 16:00
//   H10 冯八    301  特价  P 12:00   D 12:00         0.00    0.00    0   null              D 12:00
//   H11 冯八    301  特价  D 14:00   D 18:00         0.00    0.00    0   1                 D 18:00
//   H12 褚十    101  标准  D 12:00   D 22:00       200.00  200.00  100   1                 D 22:00
//   H13 褚十    102  标准  D 17:00   D 22:00       160.00  160.00   80   1                 D 22:00
//   H14 卫十一  301  特价  D 19:00   D 21:00        50.00   50.00  100   1                 D 21:00
//   H15 蒋十二  301  特价  D 21:30   D 23:59:30     50.00   50.00  100   1                 D 23:59:30
//   H16 陈九    201  豪华  D 16:00   D 20:00       300.00  300.00  100   1     已结账 0     -
// Room change 客人换房表: 吴五 201 -> 202 at D 15:00.
//
// Room fees posted (jd_gffb ff; gfrq, rzrq = gfrq unless written; jd_gffzb keeps each pair's total):
//   钱一 101 200.00 P 23:30 | 郑六 103 200.00 P 23:30 | 郑六 103 180.00 D 12:00 |
//   吴五 202 300.00 D 16:00 | 孙二 102 150.00 D 06:00 with rzrq null
// Telephone lines (u_dhfqd je, rq):
//   钱一 101 8.00 P 22:00 | 钱一 101 12.00 D 09:00 | 郑六 103 6.00 D 12:00 | 吴五 202 20.00 D 23:59:00
// Dining lines (u_cyfqd je, rq):
//   钱一 101 30.00 D 08:00 | 陈九 201 40.00 D 18:00 | 吴五 202 50.00 D 19:00
// Sundry lines (杂费详单表 krbh, fjh, xmmc, je, rq):
//   钱一 101 洗衣费 25.00 D 07:00 | 钱一 101 商务费 20.00 D 10:00 | 冯八 301 会场费 100.00 D 10:00 |
//   郑六 103 超市费 15.00 D 11:00 | 卫十一 301 (xmmc null) 8.00 D 20:00 | 蒋十二 301 超市费 12.00 D 23:59:30
// Extra charges (附加费用表 电话费, 餐饮费, 杂费, 结账, 结账日期):
//   钱一 101 20.00 30.00 45.00 1 D 11:00 | 冯八 301 0 0 100.00 1 D 12:00 | 郑六 103 6.00 0 15.00 1 D 18:00 |
//   吴五 202 20.00 50.00 0 1 D 23:59:00 | 卫十一 301 0 0 8.00 1 D 21:00 | 蒋十二 301 0 0 12.00 1 D 23:59:30 |
//   陈九 201 0 40.00 0 0 (open, 结账日期 null)
// Sign bill (签单结账表): 孙二 102 150.00 to 东方公司, signed D 12:00, 已结账 1, 结账日期 D 16:00.
// Bank-card payment (jd_yhjz 结帐): 李三 201 100.00 at D 10:30.
//
// Hand figures for the day span D 00:00 .. D 23:59 (daySpan()):
//   per room     room fee  phone  dining  sundry   total      settled stays by 退房时间 (= by 结帐时间)
//   101            0.00   12.00   30.00   45.00    87.00      H1 + H12        400.00
//   102            0.00    0.00    0.00    0.00     0.00      H2 + H9 + H13   350.00
//   103          180.00    6.00    0.00   15.00   201.00      H7 + H8         380.00
//   201            0.00    0.00   40.00    0.00    40.00      H3 + H5         200.00
//   202          300.00   20.00   50.00    0.00   370.00      H4 + H6         450.00
//   301            0.00    0.00    0.00  108.00   108.00      H10 + H11 + H14  50.00
//   all          480.00   38.00  120.00  168.00   806.00                     1830.00
//   by type: 标准间 1130.00, 豪华间 650.00, 特价间 50.00. H15 (23:59:30) and its 超市费 12.00 are out;
//   the calendar day D (H1..H15 settled) takes 1880.00. H16 is never in (unsettled).
// Day before P 00:00 .. P 23:59: room fees 101 200.00, 103 200.00; phone 101 8.00; total 408.00.
// Per-day price against the list price (价格一, 价格四 for 记价方式 "0"; 实住天数 0 or null: the whole
// 应付价格): H2 150/200, H3 100/300, H4 150/300, H5 100/300, H8 180/200, H9 40/80, H13 160/200;
// H10, H11, H14, H15 have list price 0.
namespace report_fixture {

inline const QDate kDay{2026, 3, 10};
inline const QDate kDayBefore{2026, 3, 9};
inline const QDate kYearEnd{2025, 12, 31};
inline const QDate kNewYear{2026, 1, 1};

inline QDateTime at(const QDate &day, int hour, int minute, int second = 0)
{
    return QDateTime(day, QTime(hour, minute, second));
}

// The last minute of the report day, inside a span ending 23:59, and half a minute after it, outside.
inline const QDateTime kEndMinute = at(kDay, 23, 59);
inline const QDateTime kPastEnd = at(kDay, 23, 59, 30);

// D 00:00 .. D 23:59.
inline reports::Span daySpan()
{
    return {at(kDay, 0, 0), kEndMinute};
}

// A heading for the builders: printed the morning after the report day.
inline reports::Heading heading()
{
    return {QStringLiteral("测试酒店"), QStringLiteral("城东"), fixtures::kSeededOperator, at(kDay.addDays(1), 8, 0)};
}

// Writes the facts above; a failed fact fails the running test (see h.ok()).
void build(fixtures::Hotel &h);

} // namespace report_fixture
