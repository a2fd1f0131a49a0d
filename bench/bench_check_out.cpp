// Check-out on a generated hotel of 2,000 rooms and 100,000 past stays (bench_hotel.h), on
// SQLite and on PostgreSQL, each step against the bare SQL it runs: loading the guest (his
// account, his one-card's kind, his 3 rooms; he has 50 sundry charge lines), one room's charge
// (the room's reads and room_charge::compute), and the commit of the guest leaving his 3 rooms
// with a member and a one-card discount card. The guest's stays are put back between rounds of
// the commit, outside the timing.
//
//     bench_check_out [--rounds N] [--only sqlite|postgres]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "bench_hotel.h"
#include "bench_leaving_guest.h"
#include "bench_support.h"
#include "frontdesk/check_out/check_out_commit.h"
#include "frontdesk/check_out/check_out_loading_data.h"
#include "hotel/behaviour.h"
#include "hotel/room_charge.h"
#include "hotel/room_charge_settings.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/dialect.h"
#include "platform/globals.h"
#include "platform/transaction.h"

#include <QCoreApplication>

namespace {

using bench::out;
using bench::runBare;
using namespace leaving_guest;

// --- loading the guest ---

// What the window reads when it loads the guest: his account, his one-card's kind, his rooms.
int loadGuest()
{
    Transaction &sqlca = db::sqlca();
    const check_out_data::GuestRead guest = check_out_data::readGuest(sqlca, kGuest, kGuestName);
    if (!guest.account)
        return 0;
    const QString &card = guest.account->oneCard;
    const bool discountCard = !card.isEmpty() && check_out_data::cardKind(db::sqlhy(), card) == check_out_data::kDiscountCard;
    return 1 + (discountCard ? 1 : 0) + int(check_out_data::readRooms(sqlca, kGuest).rooms.size());
}

bool bareLoadGuest(Transaction &sqlca)
{
    QSqlDatabase db = sqlca.database();
    bool ok = true;
    const QList<QVariantList> guest = runBare(db,
                                              QStringLiteral("SELECT 姓名, 性别, 籍贯, 民族, 随行人数, 登记时间, 客人类型, 证件类型, 证件号码, "
                                                             "付费方式, 具体签单人, 预付款, yktkh FROM 客人信息表 WHERE 客人编号 = ? AND 姓名 = ? "
                                                             "AND 离开 = 0"),
                                              {kGuest, kGuestName}, ok);
    runBare(db, QStringLiteral("SELECT hyklx FROM xy_hygl WHERE hybh = ?"), {guest.value(0).value(12).toString().trimmed()}, ok);
    runBare(db, QStringLiteral("SELECT DISTINCT 房间名称 FROM 客房客人入住表 WHERE 客人编号 = ? ORDER BY 房间名称"), {kGuest}, ok);
    return ok;
}

// --- one room's charge ---

// What the window reads and computes for the room shown: the room, the stay, the hourly rules,
// the guest's type, the posted room fees, the settings and the server clock; 1 when computed.
int roomCharge(const QString &room)
{
    const check_out_data::RoomRead read = check_out_data::readRoom(db::sqlca(), kGuest, room);
    if (!read.data)
        return 0;
    QList<room_charge::Notice> notices;
    room_charge::Inputs in;
    in.stay = read.data->stay;
    in.settings = room_charge::readSettings(&notices);
    in.hourly = read.data->hourly;
    in.g_gff = tavrinel().g_gff;
    in.posted = read.data->posted;
    in.now = f_getdate();
    return room_charge::compute(in).charge.isZero() ? 0 : 1;
}

bool bareRoomCharge(Transaction &sqlca, const QString &room)
{
    QSqlDatabase db = sqlca.database();
    bool ok = true;
    const QList<QVariantList> info =
        runBare(db, QStringLiteral("SELECT 规格名称, 楼层名称, zdfjf FROM 客房信息表 WHERE 房间名称 = ?"), {room}, ok);
    runBare(db,
            QStringLiteral("SELECT 预住天数, 预定价格, 折扣, 入住时间, 入住说明, 记价方式, ys_flag FROM 客房客人入住表 "
                           "WHERE 房间名称 = ? AND 客人编号 = ?"),
            {room, kGuest}, ok);
    runBare(db, QStringLiteral("SELECT fz1, xs1, fz2, xs2, jbfxs FROM jd_zdxsgz"), {}, ok);
    runBare(db, QStringLiteral("SELECT jbf, bj FROM jd_zdjbfgz WHERE TRIM(gg) = TRIM(?)"), {info.value(0).value(0)}, ok);
    runBare(db, QStringLiteral("SELECT 客人类型 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}, ok);
    runBare(db, QStringLiteral("SELECT zff FROM jd_gffzb WHERE krbh = ? AND fjh = ?"), {kGuest, room}, ok);
    runBare(db, QStringLiteral("SELECT %1 FROM 系统设置表 WHERE 编号 = 1").arg(sqlca.dialect().now()), {}, ok);
    return ok;
}

// --- the commit ---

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
bool timeCommit(Transaction &sqlca, int rounds, bench::Timing &timing)
{
    const check_out::Request leaving = checkOutRequest();
    bool allDone = true;
    const bench::Medians medians = bench::restoredMedians(
        rounds, [&] { allDone = restoreStays(sqlca) && allDone; },
        [&] { allDone = check_out::commit(leaving).kind == check_out::Outcome::Kind::Committed && allDone; },
        [&] { allDone = bareCheckOut(sqlca) && allDone; });
    timing.workMs = medians.firstMs;
    timing.bareMs = medians.secondMs;
    timing.rows = int(leaving.leaving.size());
    return allDone;
}

void runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("build the hotel"), leaving_guest::generate))
        return;
    Transaction &sqlca = db::sqlca();
    if (!restoreStays(sqlca)) {
        out() << backend.name << ": cannot put the guest in his rooms: " << sqlca.sqlerrtext << Qt::endl;
        sqlca.disconnect();
        return;
    }
    // The reads take a fraction of a millisecond: more rounds for a steady median.
    const int readRounds = rounds * 20;
    bool readsOk = true;
    const bench::Timing load = bench::measureAgainstBare(readRounds, loadGuest, [&] { readsOk = bareLoadGuest(sqlca) && readsOk; });
    bench::report(backend.name, QStringLiteral("guest load"), QStringLiteral("loading reads"), load);
    int workRoom = 0;
    int bareRoom = 0;
    const bench::Timing charge = bench::measureAgainstBare(
        readRounds, [&] { return roomCharge(kLeavingRooms[workRoom++ % kLeavingRooms.size()]); },
        [&] { readsOk = bareRoomCharge(sqlca, kLeavingRooms[bareRoom++ % kLeavingRooms.size()]) && readsOk; });
    bench::report(backend.name, QStringLiteral("one room's charge"), QStringLiteral("reads + compute"), charge);
    if (load.rows != 2 + int(kLeavingRooms.size()) || charge.rows != 1 || !readsOk)
        out() << backend.name << ": a read did not find what it should!" << Qt::endl;

    bench::Timing commit;
    const bool allDone = timeCommit(sqlca, rounds, commit);
    bench::report(backend.name, QStringLiteral("check-out commit"), QStringLiteral("commit()"), commit);
    if (!allDone)
        out() << backend.name << ": a check-out did not complete!" << Qt::endl;
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments(), 15);
    const bench::Workspace work;
    session::logIn(kClerk, QStringLiteral("前台"), QString(), QDateTime::currentDateTime());
    tavrinel().g_gff = 1;  // the room charge computed at check-out
    behaviour::write(QStringLiteral("leavetime"), QStringLiteral("12:00"));
    behaviour::write(QStringLiteral("moreleavetime"), QStringLiteral("18:00"));
    behaviour::write(QStringLiteral("ifstarttime"), QStringLiteral("0"));

    out() << "Check-out of one guest with " << kLeavingRooms.size() << " rooms and " << kChargeLines
          << " sundry lines, leaving with member and one-card bookings; " << bench_hotel::kRooms << " rooms, "
          << bench_hotel::kHistoryRows << " history rows; median of " << options.rounds << " rounds (the reads "
          << options.rounds * 20 << ")" << Qt::endl;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { runBackend(backend, options.rounds); });
    return 0;
}
