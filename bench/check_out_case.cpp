// The check-out commit of the leaving guest (bench_leaving_guest.h) against the bare SQL that
// reads and writes the same.
#include "bench_leaving_guest.h"
#include "cases.h"
#include "frontdesk/check_out/check_out_commit.h"
#include "hotel/room_state.h"
#include "platform/dialect.h"

namespace cases {

namespace {

using bench::runBare;
using namespace leaving_guest;

// The commit's statements through the driver alone, with the same values: the rooms locked, the
// stays read, the member's spend and level, the card's points and journal, then per room the
// server time, the undo copy, the history row, the stay and wake-up deletes, the state and the
// luggage count.
bool bareCheckOut(Transaction &sqlca)
{
    QSqlDatabase db = sqlca.database();
    bool ok = true;
    const auto run = [&](const QString &sql, const QVariantList &binds) { return runBare(db, sql, binds, ok); };
    const QString nowSql = QStringLiteral("SELECT %1 FROM 系统设置表 WHERE 编号 = 1").arg(sqlca.dialect().now());
    const auto now = [&] { return Dialect::canonical(run(nowSql, {}).value(0).value(0).toDateTime()); };
    ok = ok && db.transaction();
    QList<QVariantList> stays;
    for (const QString &room : kLeavingRooms)
        run(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 当前状态 WHERE 房间名称 = ?"), {room});
    for (const QString &room : kLeavingRooms)
        stays << run(QStringLiteral("SELECT 房间名称, 床位使用数, 入住时间, 预住天数, 客人编号, 姓名, 折扣, 预定价格, 入住处理服务员, 入住说明, "
                                    "预付款, 记价方式, ys_flag FROM 客房客人入住表 WHERE 房间名称 = ? AND 客人编号 = ?"),
                     {room, kGuest})
                     .value(0);
    const QString total = QStringLiteral("1200.00");
    run(QStringLiteral("UPDATE u_hyb SET ljxf = ROUND(ljxf + ?, 2) WHERE TRIM(kh) = TRIM(?) AND TRIM(kh) <> ''"), {total, kMemberCard});
    run(QStringLiteral("SELECT ljxf FROM u_hyb WHERE TRIM(kh) = TRIM(?) AND TRIM(kh) <> ''"), {kMemberCard});
    run(QStringLiteral("SELECT xjmc, je1, je2, zk FROM u_xjb"), {});
    run(QStringLiteral("UPDATE u_hyb SET hyjb = ? WHERE TRIM(kh) = TRIM(?) AND TRIM(kh) <> ''"), {QStringLiteral("一星"), kMemberCard});
    const QString at = now();
    run(QStringLiteral("SELECT hyklx FROM xy_hygl WHERE hybh = ?"), {kOneCard});
    run(QStringLiteral("SELECT jfjf FROM xy_hysz_hyzc"), {});
    run(QStringLiteral("UPDATE xy_hygl SET dqjf = COALESCE(dqjf, 0) + ?, xfje = ROUND(COALESCE(xfje, 0) + ?, 2), "
                       "xfcs = COALESCE(xfcs, 0) + 1 WHERE hybh = ?"),
        {120, total, kOneCard});
    run(QStringLiteral("INSERT INTO xy_hyxf (hykh, zj, rq, xfze, czy, czd, mdmc, bcjf) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {kOneCard, total, at, total, kClerk, QStringLiteral("客房中心"), QString(), 120});
    for (const QVariantList &stay : std::as_const(stays)) {
        const QString room = stay.value(0).toString();
        const QString out = now();
        run(QStringLiteral("INSERT INTO 客房客人入住表备份 (房间名称, 床位使用数, 入住时间, 预住天数, 客人编号, 姓名, 折扣, 预定价格, "
                           "入住处理服务员, 入住说明, 预付款, 记价方式) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            stay.mid(0, 12));
        run(QStringLiteral("INSERT INTO 客房客人入住历史表 (房间名称, 规格名称, 床位使用数, 入住时间, 退房时间, 预住天数, 实住天数, 客人编号, "
                           "姓名, 折扣, 预定价格, 应付价格, 已结账, 开房处理服务员, 退房处理服务员, 说明, 已提成, 预付款, 记价方式, "
                           "czflag, czsm, hffj, ys_flag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 0, ?, ?, '', '', '', ?)"),
            {room, QStringLiteral("规格4"), stay.value(1), stay.value(2), out, stay.value(3), QStringLiteral("2.0"), stay.value(4),
             stay.value(5), stay.value(6), stay.value(7), QStringLiteral("400.00"), stay.value(8), kClerk, stay.value(9),
             stay.value(10), stay.value(11), stay.value(12)});
        run(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 房间名称 = ? AND 客人编号 = ?"), {room, kGuest});
        run(QStringLiteral("DELETE FROM u_krhx WHERE krbh = ? AND fjh = ?"), {kGuest, room});
        run(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = CASE WHEN EXISTS (SELECT 1 FROM 客房客人入住表 WHERE 房间名称 = ?) "
                           "THEN %1 ELSE %2 END WHERE 房间名称 = ?")
                .arg(int(room_state::PartlyOccupied))
                .arg(int(room_state::ToClean)),
            {room, room});
        run(QStringLiteral("SELECT COUNT(*) FROM 物品寄存表 WHERE 房间号 = ? AND 寄存者姓名 = ? AND 已取回 = 0"), {room, stay.value(5)});
    }
    return db.commit() && ok;
}

// The commit against its bare SQL, the stays put back before each, outside the timing. False
// when a check-out did not complete.
bool timeCommit(Transaction &sqlca, int rounds, bench::Medians &result)
{
    const check_out::Request leaving = checkOutRequest();
    bool allDone = true;
    result = bench::restoredMedians(
        rounds, [&] { allDone = restoreStays(sqlca) && allDone; },
        [&] { allDone = check_out::commit(leaving).kind == check_out::Outcome::Kind::Committed && allDone; },
        [&] { allDone = bareCheckOut(sqlca) && allDone; });
    return allDone;
}

} // namespace

Result checkOut(Transaction &sqlca, int rounds)
{
    Result result;
    result.allDone = timeCommit(sqlca, rounds, result.medians);
    return result;
}

} // namespace cases
