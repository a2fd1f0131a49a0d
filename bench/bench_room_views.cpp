// Room-status views on a generated hotel of 2,000 rooms and 100,000 history rows, on SQLite and
// on PostgreSQL: filling the real-time room-status table against the bare SQL of its query.
//
//     bench_room_views [--rounds N] [--only sqlite|postgres]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "bench_hotel.h"
#include "bench_support.h"
#include "frontdesk/room_views/ftcx_data.h"
#include "frontdesk/room_views/w_search_ftcx.h"
#include "hotel/room_state.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "platform/windows.h"

#include <QApplication>

namespace {

using bench::out;
using bench_hotel::kRooms;

// Of every 20 rooms 8 occupied (half of them not yet cleaned) and 6 vacant, the rest to be
// cleaned (with their last guests in the history), held, out of order, partly let or in house use.
int stateOf(int room)
{
    const int k = room % 20;
    return k < 8 ? 1 : k < 14 ? 0 : k < 17 ? 2 : k == 17 ? 3 : k == 18 ? 4 : room % 40 == 19 ? 5 : 7;
}

// 清洁 "否" on the first four occupied rooms of every twenty, "是" on every other room.
bool generateHotel(Transaction &t)
{
    if (!bench_hotel::generate(t, stateOf) || !t.execute(QStringLiteral("UPDATE 客房信息表 SET 清洁 = '是'")))
        return false;
    for (int room = 0; room < kRooms; room += 20) {
        for (int k = 0; k < 4; ++k) {
            if (!t.execute(QStringLiteral("UPDATE 客房信息表 SET 清洁 = '否' WHERE 房间名称 = ?"),
                           {bench_hotel::roomName(room + k)}))
                return false;
        }
    }
    return t.commit();
}

void runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("build the hotel"), generateHotel))
        return;
    Transaction &sqlca = db::sqlca();
    QSqlDatabase database = sqlca.database();

    auto *window = static_cast<w_search_ftcx *>(windows::open(new w_search_ftcx));
    QCoreApplication::sendPostedEvents();  // the first fill
    auto fill = [&] {
        window->ue_1();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();  // whatever the grid does after it
        return window->table()->rowCount();
    };
    bool ok = true;
    const QString sql = ftcx::d_ftcx().sql();
    const bench::Timing timing = bench::measureAgainstBare(rounds, fill, [&] { bench::runBare(database, sql, {}, ok); });
    bench::report(backend.name, QStringLiteral("real-time room-status table"), QStringLiteral("fill"), timing);
    if (!ok || timing.rows != kRooms)
        out() << backend.name << ": the table holds " << timing.rows << " rows, the bare SQL "
              << (ok ? QStringLiteral("ran") : QStringLiteral("failed")) << Qt::endl;
    delete window;
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    bench::preferOffscreen();
    QApplication app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments(), 15);
    const bench::Workspace work;
    out() << "Room-status views, " << kRooms << " rooms, " << bench_hotel::kHistoryRows << " history rows, median of "
          << options.rounds << " rounds" << Qt::endl;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { runBackend(backend, options.rounds); });
    return 0;
}
