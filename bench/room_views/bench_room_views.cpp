// Room-status views on a generated hotel of 2,000 rooms, 100,000 history rows and 5,000
// reservations, on SQLite and on PostgreSQL: filling the real-time room-status table against the
// bare SQL of its query, and building the 30-day future grid against the bare SQL that reads the
// same rooms, stays and reservations.
//
//     bench_room_views [--rounds N] [--only sqlite|postgres]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "bench_hotel.h"
#include "bench_support.h"
#include "frontdesk/room_views/w_search_ftcx.h"
#include "frontdesk/room_views/w_wlft.h"
#include "frontdesk/room_views/wlft_data.h"
#include "hotel/room_state.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "platform/windows.h"

#include <QApplication>
#include <memory>

namespace {

using bench::insertRows;
using bench::out;

using bench_hotel::guestName;
using bench_hotel::guestNumber;
using bench_hotel::kNow;
using bench_hotel::roomName;

constexpr int kReservations = 5000;

// Of every 20 rooms 8 occupied (half of them not yet cleaned) and 6 vacant, the rest to be
// cleaned (with their last guests in the history), held, out of order, partly let or in house use.
int stateOf(int room)
{
    const int k = room % 20;
    return k < 8 ? 1 : k < 14 ? 0 : k < 17 ? 2 : k == 17 ? 3 : k == 18 ? 4 : room % 40 == 19 ? 5 : 7;
}

// The shared hotel; 清洁 "否" on the first four occupied rooms of every twenty, "是" on every
// other room; a second guest in each fourth occupied room; 5,000 reservations of 1 to 5 nights
// from 10 days before the start to 40 days after it, spread over the rooms.
bool generateHotel(Transaction &t)
{
    if (!bench_hotel::generate(t, stateOf) || !t.execute(QStringLiteral("UPDATE 客房信息表 SET 清洁 = '是'")))
        return false;
    for (int room = 0; room < bench_hotel::roomCount(); room += 20) {
        for (int k = 0; k < 4; ++k) {
            if (!t.execute(QStringLiteral("UPDATE 客房信息表 SET 清洁 = '否' WHERE 房间名称 = ?"), {roomName(room + k)}))
                return false;
        }
    }
    QList<int> sharing;
    for (int i = 0; i < bench_hotel::roomCount(); ++i) {
        if (room_state::heldByStay(stateOf(i)) && i % 4 == 0)
            sharing << i;
    }
    return insertRows(t, QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 客人编号, 姓名, 入住时间, 预住天数, 床位使用数, 记价方式)"),
                      7, int(sharing.size()),
                      [&](int k) {
                          const int room = sharing[k];
                          const int guest = bench_hotel::roomCount() + room;
                          return QVariantList{roomName(room), guestNumber(guest), guestName(guest),
                                              kNow.addDays(-(room % 7)), 3 + room % 9, 1, QStringLiteral("1")};
                      })
        && insertRows(t, QStringLiteral("INSERT INTO u_kfydb (fjh, krbh, ksrq, jcrq, ts)"), 5, kReservations,
                      [&](int i) {
                          const QDateTime arrival = kNow.addDays(i % 50 - 10).addSecs(3600 * (i % 5));
                          const int nights = 1 + i % 5;
                          return QVariantList{roomName(i * 7 % bench_hotel::roomCount()), guestNumber(i % bench_hotel::guestCount()), arrival,
                                              arrival.addDays(nights), nights};
                      })
        && t.commit();
}

// The real-time table's fill against the bare SQL that reads the same rooms and guests.
void measureRealTimeTable(const bench::Backend &backend, int rounds)
{
    QSqlDatabase database = db::sqlca().database();
    std::unique_ptr<w_search_ftcx> window(static_cast<w_search_ftcx *>(windows::open(new w_search_ftcx)));
    QCoreApplication::sendPostedEvents();  // the first fill
    const auto fill = [&] {
        window->ue_1();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();  // whatever the grid does after it
        return window->table()->rowCount();
    };
    // The bare SQL: every room with its state and clean flag, the guest of each room with one
    // stay, and the latest departure of each room to clean, every value read.
    const QString rooms = QStringLiteral("SELECT 房间名称, 规格名称, 当前状态, 清洁 FROM 客房信息表 ORDER BY 房间名称");
    const QString stays = QStringLiteral(
        "SELECT 房间名称, MIN(客人编号), MIN(姓名), MIN(入住时间) FROM 客房客人入住表 GROUP BY 房间名称 HAVING COUNT(*) = 1");
    const QString departures = QStringLiteral(
                                   "SELECT h.房间名称, h.客人编号, h.姓名, h.入住时间, h.退房时间 FROM 客房信息表 r "
                                   "JOIN 客房客人入住历史表 h ON h.房间名称 = r.房间名称 WHERE r.当前状态 = %1 "
                                   "AND h.退房时间 = (SELECT MAX(x.退房时间) FROM 客房客人入住历史表 x WHERE x.房间名称 = r.房间名称)")
                                   .arg(room_state::ToClean);
    bool ok = true;
    const bench::Timing timing = bench::measureAgainstBare(rounds, fill, [&] {
        for (const QString &sql : {rooms, stays, departures})
            bench::runBare(database, sql, {}, ok);
    });
    bench::report(backend.name, QStringLiteral("real-time room-status table"), QStringLiteral("fill"), timing);
    if (!ok || timing.rows != bench_hotel::roomCount())
        out() << backend.name << ": the table holds " << timing.rows << " rows, the bare SQL "
              << (ok ? QStringLiteral("ran") : QStringLiteral("failed")) << Qt::endl;
}

// The future grid's build and its read and fill alone, each against the bare SQL.
void measureFutureGrid(const bench::Backend &backend, int rounds)
{
    Transaction &sqlca = db::sqlca();
    const QDate start = kNow.date();
    const QDateTime from(start, QTime(0, 0));
    const QDateTime end(start.addDays(wlft::kDays), QTime(0, 0));

    // The bare SQL: the same three selects, every value read, nothing else. The stays carry
    // their pricing: a stay priced by the hour marks the dates of its hours, not its nights.
    QSqlDatabase database = sqlca.database();
    const auto bare = [&] {
        bool ok = true;
        bench::runBare(database,
                       QStringLiteral("SELECT 房间名称 FROM 客房信息表 WHERE 当前状态 NOT IN (%1, %2) ORDER BY 房间名称")
                           .arg(room_state::OutOfOrder)
                           .arg(room_state::HouseUse),
                       {}, ok);
        bench::runBare(database, QStringLiteral("SELECT 房间名称, 入住时间, 预住天数, 记价方式 FROM 客房客人入住表 WHERE 入住时间 < ?"),
                       {end}, ok);
        bench::runBare(database, QStringLiteral("SELECT fjh, ksrq, jcrq FROM u_kfydb WHERE ksrq < ? AND jcrq >= ?"),
                       {end, from}, ok);
        if (!ok)
            out() << "bare SQL failed" << Qt::endl;
    };

    std::unique_ptr<w_wlft> window(static_cast<w_wlft *>(windows::open(new w_wlft)));
    auto *grid = window->findChild<dw::DataWindow *>(QStringLiteral("dw_1"));
    const QString pickerText = start.toString(QStringLiteral("yyyy-MM-dd"));
    const auto build = [&] {
        window->build(pickerText);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();  // whatever the view does after it
        return grid->rowCount();
    };
    bench::report(backend.name, QStringLiteral("future grid, 30 days"), QStringLiteral("build"),
                  bench::measureAgainstBare(rounds, build, bare));

    dw::DataStore store(wlft::d_wlft());
    const auto readAndFill = [&] {
        const wlft::Rooms read = wlft::readRooms(sqlca, start);
        wlft::fill(store, read.rooms, start);
        return store.rowCount();
    };
    bench::report(backend.name, QStringLiteral("future grid, no view"), QStringLiteral("read+fill"),
                  bench::measureAgainstBare(rounds, readAndFill, bare));
}

void runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("build the hotel"), generateHotel))
        return;
    measureRealTimeTable(backend, rounds);
    measureFutureGrid(backend, rounds);
    db::sqlca().disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments(), 15);
    const bench::Workspace work;
    out() << "Room-status views, " << bench_hotel::roomCount() << " rooms, " << bench_hotel::historyStays() << " history rows, "
          << kReservations << " reservations, median of " << options.rounds << " rounds" << Qt::endl;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { runBackend(backend, options.rounds); });
    return 0;
}
