// Room status board on a generated hotel of 2,000 rooms, on SQLite and on PostgreSQL:
// the refresh of the board against the bare SQL that reads the same rows, and the idle poll.
//
//     bench_room_board [--rounds N] [--only sqlite|postgres]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "bench_support.h"
#include "frontdesk/boards/room_board_data.h"
#include "frontdesk/boards/room_list_view.h"
#include "frontdesk/boards/w_search_room_info.h"
#include "platform/settings.h"
#include "platform/transaction.h"
#include "platform/windows.h"

#include <QApplication>
#include <QSqlQuery>

namespace {

using bench::insertRows;
using bench::medianMs;
using bench::out;

constexpr int kRooms = 2000;
constexpr int kHistoryRows = 100000;

// A hotel of 2,000 rooms on 20 floors of 10 types: 40% occupied (some by the hour, some shared),
// 40% vacant, the rest to be cleaned, held, out of order, partly let or in house use; a few
// hundred reservations and years of stay history.
bool generateHotel(Transaction &t)
{
    const QDateTime now = QDateTime(QDate(2026, 5, 10), QTime(12, 0, 0));
    if (!t.execute(QStringLiteral("CREATE TABLE u_kfydb (fjh VARCHAR(20), ksrq TIMESTAMP(0), jcrq TIMESTAMP(0))"))
        || !t.execute(QStringLiteral("CREATE INDEX ix_u_kfydb_fjh ON u_kfydb(fjh)")))
        return false;
    const auto roomName = [](int i) { return QStringLiteral("%1%2").arg(i / 100 + 1).arg(i % 100, 3, 10, QLatin1Char('0')); };
    const auto state = [](int i) {
        const int k = i % 20;
        return k < 8 ? 1 : k < 16 ? 0 : k == 16 ? 2 : k == 17 ? 3 : k == 18 ? 4 : i % 40 == 19 ? 5 : 7;
    };
    return insertRows(t, QStringLiteral("INSERT INTO 客房规格表 (规格名称, 价格一)"), 2, 10,
                      [](int i) { return QVariantList{QStringLiteral("规格%1").arg(i), 100 + 20 * i + 0.5}; })
        && insertRows(t, QStringLiteral("INSERT INTO 房间楼层表 (楼层名称)"), 1, 20,
                      [](int i) { return QVariantList{QStringLiteral("%1楼").arg(i + 1)}; })
        && insertRows(t, QStringLiteral("INSERT INTO 客房信息表 (房间名称, 规格名称, 楼层名称, 当前状态, 床位数)"), 5, kRooms,
                      [&](int i) {
                          return QVariantList{roomName(i), QStringLiteral("规格%1").arg(i % 10),
                                              QStringLiteral("%1楼").arg(i / 100 + 1), state(i), 1 + i % 3};
                      })
        && insertRows(t, QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 客人编号, 姓名, 入住时间, 床位使用数, 记价方式)"), 6,
                      kRooms, [&](int i) {
                          // Occupied and partly let rooms get a stay; every fourth occupied room a second guest.
                          const int room = state(i) == 1 || state(i) == 5 ? i : (i / 20) * 20 + (i % 4);
                          return QVariantList{roomName(room), QStringLiteral("G%1").arg(i, 6, 10, QLatin1Char('0')),
                                              QStringLiteral("客人%1").arg(i), now.addSecs(-60 * (i + 1)), 1,
                                              i % 10 == 3 ? QStringLiteral("0") : QStringLiteral("1")};
                      })
        && insertRows(t, QStringLiteral("INSERT INTO u_kfydb (fjh, ksrq, jcrq)"), 3, 300,
                      [&](int i) { return QVariantList{roomName(i * 7 % kRooms), now.addDays(i % 30), now.addDays(i % 30 + 2)}; })
        && insertRows(t, QStringLiteral("INSERT INTO 客房客人入住历史表 (房间名称, 客人编号, 入住时间, 退房时间)"), 4, kHistoryRows,
                      [&](int i) {
                          const QDateTime out = now.addSecs(-qint64(i + 1) * 900);
                          return QVariantList{roomName(i % kRooms), QStringLiteral("H%1").arg(i), out.addDays(-2), out};
                      })
        && t.commit();
}

void runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("build the hotel"), generateHotel))
        return;
    Transaction &sqlca = db::sqlca();

    // The bare SQL: the same room select and the counts, every value read, nothing else.
    const room_board::Query roomSelect = room_board::roomQuery({}, true, true);
    const auto bare = [&] {
        QSqlQuery rooms(sqlca.database());
        rooms.setForwardOnly(true);
        rooms.prepare(roomSelect.sql);
        rooms.exec();
        int n = 0;
        while (rooms.next()) {
            for (int c = 0; c < 8; ++c)
                n += rooms.value(c).isValid() ? 1 : 0;
        }
        QSqlQuery counts(sqlca.database());
        counts.setForwardOnly(true);
        counts.exec(QStringLiteral("SELECT 当前状态, COUNT(*) AS n FROM 客房信息表 GROUP BY 当前状态"));
        while (counts.next())
            n += counts.value(1).toInt();
        return n;
    };

    auto *board = static_cast<w_search_room_info *>(windows::open(new w_search_room_info));
    QCoreApplication::sendPostedEvents();  // the board's first load
    const int listed = board->lv_1->itemCount();

    auto refresh = [&] {
        board->refresh();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();  // whatever the views do after it
    };
    const bench::Medians medians = bench::interleavedMedians(rounds, bare, refresh);
    const double bareMs = medians.firstMs;
    const double refreshMs = medians.secondMs;
    // A refresh that rebuilds the list (other rooms than before, as after a filter change).
    const double rebuildMs = medianMs(rounds, [&] {
        board->lv_1->clear();
        refresh();
    });
    const double pollMs = medianMs(rounds * 10, [&] { board->onTimer(); });
    const int refreshes = board->refreshCount();
    board->onTimer();
    const bool idle = board->refreshCount() == refreshes;

    out() << QStringLiteral("%1: %2 rooms listed, refresh %3 ms, bare SQL %4 ms, ratio %5, idle poll %6 ms%7;"
                            " refresh rebuilding the list %8 ms")
                 .arg(backend.name, -10)
                 .arg(listed)
                 .arg(refreshMs, 0, 'f', 2)
                 .arg(bareMs, 0, 'f', 2)
                 .arg(refreshMs / bareMs, 0, 'f', 2)
                 .arg(pollMs, 0, 'f', 3)
                 .arg(idle ? QString() : QStringLiteral(" (the idle poll refreshed!)"))
                 .arg(rebuildMs, 0, 'f', 2)
          << Qt::endl;
    delete board;
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    bench::preferOffscreen();
    QApplication app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments(), 15);
    const bench::Workspace work;
    f_set_file(kSettingsSection, QStringLiteral("ifzkf"), QStringLiteral("1"));
    f_set_file(kSettingsSection, QStringLiteral("zkftime"), QStringLiteral("30"));

    out() << "Room status board, " << kRooms << " rooms, " << kHistoryRows << " history rows, median of "
          << options.rounds << " rounds" << Qt::endl;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { runBackend(backend, options.rounds); });
    return 0;
}
