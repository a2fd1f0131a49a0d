/*
 * Fills the benchmark hotel with rows around one departing guest, and puts that guest's stays back
 * between check-outs. generate() builds the shared hotel and adds the ledger and sundry rows, but
 * no stay rows for this guest; restoreStays() writes those and marks the rooms occupied, so it has
 * to follow generate() and precede a check-out. checkOutRequest() touches no database: its nights,
 * price and cards repeat values the other two write, and they must change together.
 */
#include "bench_leaving_guest.h"

#include "bench_hotel.h"
#include "bench_support.h"
#include "hotel/room_state.h"
#include "platform/clock.h"

namespace leaving_guest {

namespace {

using bench::insertRows;
using bench_hotel::guestName;
using bench_hotel::guestNumber;
using bench_hotel::roomName;

constexpr int kLinesPerGuest = 10;  // every other guest's in house

// Four rooms in ten are occupied, the others vacant.
bool occupied(int room)
{
    return room % 10 < 4;
}

// The in-house guests' rooms, in order: the k-th is room k / 4 * 10 + k % 4.
int occupiedRoom(int k)
{
    // Integer division picks the block of ten, the remainder the room in it: k = 5 gives 1 * 10 +
    // 1 = 11. It must list just the rooms occupied() accepts.
    return k / 4 * 10 + k % 4;
}

} // namespace

bool generate(Transaction &t)
{
    // Multiplied before dividing, so 2,000 rooms give 800. The count agrees with occupied() when
    // the number of rooms is a multiple of ten.
    const int inHouse = bench_hotel::roomCount() * 4 / 10;
    const QDateTime now = bench_hotel::kNow;
    const auto sundry = [&](int line, const QString &guest, const QString &name, const QString &room) {
        return QVariantList{guest, name, room, QStringLiteral("洗衣"), 10, kClerk, now.addSecs(-60 * (line + 1))};
    };
    // The chain stops at the first failure, so the commit is reached only when every step
    // succeeded. The star levels are updated, not inserted: their rows must exist already.
    return bench_hotel::generate(t, [](int room) { return int(occupied(room) ? room_state::Occupied : room_state::Vacant); })
        && insertRows(t, QStringLiteral("INSERT INTO u_krhx (krbh, xm, fjh, bz)"), 4, inHouse,
                      [&](int k) {
                          const int room = occupiedRoom(k);
                          return QVariantList{guestNumber(room), guestName(room), roomName(room), QString()};
                      })
        && insertRows(t, QStringLiteral("INSERT INTO 物品寄存表 (寄存者姓名, 房间号, 寄存物品, 已取回)"), 4, 5000,
                      [&](int i) {
                          // Every third item, from i = 0, is still uncollected.
                          return QVariantList{guestName(i % bench_hotel::guestCount()), roomName(i % bench_hotel::roomCount()), QStringLiteral("行李"),
                                              i % 3 == 0 ? 0 : 1};
                      })
        && insertRows(t, QStringLiteral("INSERT INTO u_hyb (kh, xm, ljxf, hyjb)"), 4, 5000,
                      [&](int i) {
                          // i = 1 makes M0001, the member card the check-out request presents.
                          return QVariantList{QStringLiteral("M%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("会员%1").arg(i),
                                              100 * (i % 100), QStringLiteral("一星")};
                      })
        && insertRows(t, QStringLiteral("INSERT INTO xy_hygl (hybh, hyklx, dqjf, xfje, xfcs)"), 5, 5000,
                      [&](int i) {
                          // Even numbers become discount cards, which K0000, the guest's one-card,
                          // relies on.
                          return QVariantList{QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0')),
                                              i % 2 ? QStringLiteral("储值卡") : QStringLiteral("折扣卡"), 0, 0, 0};
                      })
        && t.execute(QStringLiteral("UPDATE u_xjb SET je1 = 0, je2 = 5000 WHERE xjmc = '一星'"))
        && t.execute(QStringLiteral("UPDATE u_xjb SET je1 = 5000, je2 = 100000000 WHERE xjmc = '二星'"))
        && t.execute(QStringLiteral("INSERT INTO xy_hysz_hyzc (jfjf, zdvl) VALUES ('10', '0')"))
        && insertRows(t, QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账)"), 6, inHouse,
                      [&](int k) {
                          const int room = occupiedRoom(k);
                          // 100 in sundries, the sum of the ten lines of 10 inserted next for the
                          // same stay.
                          return QVariantList{roomName(room), guestNumber(room), 0, 0, 10 * kLinesPerGuest, 0};
                      })
        && insertRows(t, QStringLiteral("INSERT INTO 杂费详单表 (krbh, krxm, fjh, xmmc, je, syy, rq)"), 7, inHouse * kLinesPerGuest,
                      [&](int i) {
                          // Ten consecutive lines share a stay: i = 45 gives k = 4, room 10.
                          const int room = occupiedRoom(i / kLinesPerGuest);
                          return sundry(i, guestNumber(room), guestName(room), roomName(room));
                      })
        && t.execute(QStringLiteral("INSERT INTO 客人信息表 (客人编号, 姓名, 离开, 登记时间, 客人类型, 证件类型, 证件号码, 付费方式, "
                                    "预付款, yktkh) VALUES (?, ?, 0, ?, '散客', '身份证', '110101199003071233', 1, 300, ?)"),
                     {kGuest, kGuestName, now.addDays(-2), kOneCard})
        && insertRows(t, QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账)"), 6,
                      int(kLeavingRooms.size()),
                      [&](int r) {
                          // Rounds up the lines left from r on: 17, 17 and 16 for the three rooms,
                          // 50 together. The 3 is the number of leaving rooms.
                          const int lines = (kChargeLines - r + 2) / 3;  // line i goes to room i % 3
                          return QVariantList{kLeavingRooms[r], kGuest, 0, 0, 10 * lines, 0};
                      })
        && insertRows(t, QStringLiteral("INSERT INTO 杂费详单表 (krbh, krxm, fjh, xmmc, je, syy, rq)"), 7, kChargeLines,
                      [&](int i) { return sundry(i, kGuest, kGuestName, kLeavingRooms[i % kLeavingRooms.size()]); })
        && t.commit();
}

bool restoreStays(Transaction &t)
{
    const QDateTime checkIn(f_getdate().date().addDays(-2), QTime(14, 0, 0));
    // Clearing the current stays as well lets this run again even when no check-out came between.
    bool ok = t.execute(QStringLiteral("DELETE FROM 客房客人入住历史表 WHERE 客人编号 = ?"), {kGuest})
              && t.execute(QStringLiteral("DELETE FROM 客房客人入住表备份 WHERE 客人编号 = ?"), {kGuest})
              && t.execute(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 客人编号 = ?"), {kGuest});
    for (const QString &room : kLeavingRooms) {
        // Once ok is false the remaining rooms are passed over. The prepayment of 100 a room adds
        // up to the 300 generate() registers for the guest.
        ok = ok
             && t.execute(QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 床位数, 床位使用数, 客人编号, 姓名, 入住处理服务员, 入住时间, "
                                         "预住天数, 折扣, 预定价格, 记价方式, 入住说明, 预付款, sfbm) "
                                         "VALUES (?, 1, 1, ?, ?, ?, ?, 2, 100, 400, '1', '', 100, '普通')"),
                          {room, kGuest, kGuestName, kClerk, checkIn})
             && t.execute(QStringLiteral("INSERT INTO u_krhx (krbh, xm, fjh, bz) VALUES (?, ?, ?, '')"), {kGuest, kGuestName, room})
             && t.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = ? WHERE 房间名称 = ?"), {int(room_state::Occupied), room});
    }
    return ok && t.commit();
}

check_out::Request checkOutRequest()
{
    check_out::Request r;
    r.guest = kGuest;
    r.guestName = kGuestName;
    // Two whole days at 400 match the planned nights and agreed price restoreStays() writes: 800 a
    // room, 2,400 in all.
    for (const QString &room : kLeavingRooms)
        r.leaving.append({room, QStringLiteral("规格4"), room_charge::Count::whole(2), Money::fromYuan(400)});
    r.memberCard = kMemberCard;
    r.oneCard = kOneCard;
    return r;
}

} // namespace leaving_guest
