// Room-status views on a generated hotel of 2,000 rooms, 100,000 history rows and 5,000
// reservations, on SQLite and on PostgreSQL: filling the real-time room-status table against its
// least SQL written by hand and checked row for row, and building the 30-day future grid against
// its least SQL written by hand and checked cell for cell. The exit status is 1 when a
// floor read other rows than the table, a backend did not run, a read failed or a row is above
// the limit (bench::kRatioLimit).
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
#include "room_views/future_grid_floor.h"
#include "room_views/room_status_floor.h"

#include <QApplication>
#include <QLocale>
#include <algorithm>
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

// The real-time table's fill against its least SQL written by hand (room_status_floor.h): each
// form checked first to read the rows the table shows, row for row, every column; the fastest
// form, timed before the rounds, is the floor. False when a form read other rows, a read failed
// or the row is above the limit.
bool measureRealTimeTable(const bench::Backend &backend, int rounds)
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
    const QString what = QStringLiteral("real-time room-status table (%1 rooms)").arg(QLocale(QLocale::English).toString(bench_hotel::roomCount()));
    fill();
    const QStringList shown = room_status_floor::texts(window->table()->store());
    bool held = shown.size() == bench_hotel::roomCount();
    if (!held)
        bench::sayFailure(backend.name, what, QStringLiteral("the table holds %1 rows").arg(shown.size()));
    const QList<room_status_floor::Form> forms = room_status_floor::forms();
    room_status_floor::Rows rows;
    QList<bench::FloorForm> timed;
    for (const room_status_floor::Form &form : forms) {
        timed << bench::FloorForm{form.name, [&] { return form.read(database, rows); }};
        const QString floor = QStringLiteral("%1, the floor (%2)").arg(what, form.name);
        if (!form.read(database, rows)) {
            held = false;
            bench::sayFailure(backend.name, floor, QStringLiteral("its read failed"));
        } else if (bench::saidDifference(backend.name, floor, bench::difference(shown, room_status_floor::texts(rows)))) {
            held = false;
        }
    }
    const int at = bench::fastestForm(backend.name, what, rounds, [] {}, timed);
    const room_status_floor::Form *fastest = &forms.at(std::max(at, 0));
    bool ok = at >= 0;
    const bench::Timing timing = bench::measureAgainstBare(rounds, fill, [&] { ok = fastest->read(database, rows) && ok; });
    bench::report(backend.name, what, QStringLiteral("fill"), timing);
    out() << "  least SQL: " << fastest->name << Qt::endl;
    if (!ok)
        bench::sayFailure(backend.name, what, QStringLiteral("the floor failed in the rounds"));
    if (timing.rows != bench_hotel::roomCount())
        bench::sayFailure(backend.name, what, QStringLiteral("the table held %1 rows in the rounds").arg(timing.rows));
    return bench::withinLimit(backend.name, what, timing) && held && ok && timing.rows == bench_hotel::roomCount();
}

// The future grid's build and its read and fill alone, each against its least SQL written by
// hand (future_grid_floor.h): each form checked first to read the cells the grid and the filled
// store hold, room for room; the fastest form, timed before the rounds, is the floor. False when
// a form read other rows, a read failed or a row is above the limit.
bool measureFutureGrid(const bench::Backend &backend, int rounds)
{
    Transaction &sqlca = db::sqlca();
    const QDate start = kNow.date();
    QSqlDatabase database = sqlca.database();

    std::unique_ptr<w_wlft> window(static_cast<w_wlft *>(windows::open(new w_wlft)));
    auto *grid = window->findChild<dw::DataWindow *>(QStringLiteral("dw_1"));
    const QString pickerText = start.toString(QStringLiteral("yyyy-MM-dd"));
    const auto build = [&] {
        window->build(pickerText);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();  // whatever the view does after it
        return grid->rowCount();
    };
    dw::DataStore store(wlft::d_wlft());
    const auto readAndFill = [&] {
        const wlft::Rooms read = wlft::readRooms(sqlca, start);
        wlft::fill(store, read.rooms, start);
        return store.rowCount();
    };
    const QString built = QStringLiteral("future grid, 30 days");
    const QString filled = QStringLiteral("future grid, no view");
    build();
    readAndFill();
    const future_grid_floor::Rows shown = future_grid_floor::texts(grid->store());
    bool held = !shown.isEmpty() && future_grid_floor::texts(store) == shown;
    if (shown.isEmpty())
        bench::sayFailure(backend.name, built, QStringLiteral("the grid holds no rows"));
    else if (bench::saidDifference(backend.name, filled + QStringLiteral(", the filled store against the grid"),
                                   bench::difference(shown, future_grid_floor::texts(store))))
        held = false;
    const QList<future_grid_floor::Form> forms = future_grid_floor::forms();
    future_grid_floor::Rows rows;
    QList<bench::FloorForm> timed;
    for (const future_grid_floor::Form &form : forms) {
        timed << bench::FloorForm{form.name, [&] { return form.read(database, sqlca.dialect(), start, rows); }};
        const QString floor = QStringLiteral("%1, the floor (%2)").arg(built, form.name);
        if (!form.read(database, sqlca.dialect(), start, rows)) {
            held = false;
            bench::sayFailure(backend.name, floor, QStringLiteral("its read failed"));
        } else if (bench::saidDifference(backend.name, floor, bench::difference(shown, rows))) {
            held = false;
        }
    }
    const int at = bench::fastestForm(backend.name, built, rounds, [] {}, timed);
    const future_grid_floor::Form *fastest = &forms.at(std::max(at, 0));
    bool ok = at >= 0;
    const auto floor = [&] { ok = fastest->read(database, sqlca.dialect(), start, rows) && ok; };
    const bench::Timing buildTiming = bench::measureAgainstBare(rounds, build, floor);
    bench::report(backend.name, built, QStringLiteral("build"), buildTiming);
    const bench::Timing fillTiming = bench::measureAgainstBare(rounds, readAndFill, floor);
    bench::report(backend.name, filled, QStringLiteral("read+fill"), fillTiming);
    out() << "  least SQL: " << fastest->name << Qt::endl;
    if (!ok)
        bench::sayFailure(backend.name, built, QStringLiteral("the floor failed in the rounds"));
    const bool buildHeld = bench::withinLimit(backend.name, built, buildTiming);
    return bench::withinLimit(backend.name, filled, fillTiming) && buildHeld && held && ok;
}

// False when the hotel could not be built, a floor read other rows, a read failed or a row is
// above the limit.
bool runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("build the hotel"), generateHotel))
        return false;
    const bool tableHeld = measureRealTimeTable(backend, rounds);
    const bool gridHeld = measureFutureGrid(backend, rounds);
    db::sqlca().disconnect();
    return tableHeld && gridHeld;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments(), 15);
    const bench::Workspace work;
    out() << "Room-status views, " << bench_hotel::roomCount() << " rooms, " << bench_hotel::historyStays() << " history rows, "
          << kReservations << " reservations, median of " << options.rounds << " rounds" << Qt::endl;
    int held = 0;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { held += runBackend(backend, options.rounds) ? 1 : 0; });
    return held == bench::backendsAsked(options.only) && !bench::failureSaid() ? 0 : 1;
}
