// Check-out on a generated hotel of 2,000 rooms and 100,000 past stays (bench_hotel.h), on
// SQLite and on PostgreSQL, each step against the bare SQL it runs: loading the guest (his
// account, his one-card's kind, his 3 rooms; he has 50 sundry charge lines), one room's charge
// (the room's reads and room_charge::compute), and the commit of the guest leaving his 3 rooms
// with a member and a one-card discount card, the commit against its least SQL. The guest's
// stays are put back between rounds of the commit, outside the timing.
//
//     bench_check_out [--rounds N] [--only sqlite|postgres]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "bench_hotel.h"
#include "bench_leaving_guest.h"
#include "bench_support.h"
#include "cases.h"
#include "frontdesk/check_out/check_out_commit.h"
#include "frontdesk/check_out/check_out_loading_data.h"
#include "hotel/behaviour.h"
#include "hotel/room_charge.h"
#include "hotel/room_charge_settings.h"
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

void runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("build the hotel"), leaving_guest::generate))
        return;
    Transaction &sqlca = db::sqlca();
    if (!restoreStays(sqlca)) {
        bench::sayFailure(backend.name, QStringLiteral("cannot put the guest in his rooms"), sqlca.sqlerrtext);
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
        bench::sayFailure(backend.name, QStringLiteral("guest load"), QStringLiteral("a read did not find what it should"));

    cases::report(backend.name, QStringLiteral("check-out commit (3 rooms)"), cases::checkOut(sqlca, rounds));
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments(), 15);
    const bench::Workspace work;
    session::logIn(kClerk, QStringLiteral("前台"), QString(), QDateTime::currentDateTime());
    tavrinel().g_gff = 1;  // the room charge computed at check-out
    behaviour::write(QStringLiteral("leavetime"), QStringLiteral("12:00"));
    behaviour::write(QStringLiteral("moreleavetime"), QStringLiteral("18:00"));
    behaviour::write(QStringLiteral("ifstarttime"), QStringLiteral("0"));

    out() << "Check-out of one guest with " << kLeavingRooms.size() << " rooms and " << kChargeLines
          << " sundry lines, leaving with member and one-card bookings; " << bench_hotel::roomCount() << " rooms, "
          << bench_hotel::historyStays() << " history rows; median of " << options.rounds << " rounds (the reads "
          << options.rounds * 20 << ")" << Qt::endl;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { runBackend(backend, options.rounds); });
    return bench::failureSaid() ? 1 : 0;
}
