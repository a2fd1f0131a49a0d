// Completing a check-in on a generated hotel of 2,000 rooms and 100,000 past stays, on SQLite
// and on PostgreSQL: one guest into 3 rooms with a cash deposit, against its least SQL (the reads
// it must make and the writes it must leave, by hand).
//
//     bench_check_in [--rounds N] [--only sqlite|postgres]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "bench_hotel.h"
#include "bench_support.h"
#include "cases.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "platform/transaction.h"

#include <QCoreApplication>

namespace {

using bench::insertRows;
using bench::out;

constexpr int kRoomsPerCheckIn = 3;
using cases::kClerk;
using cases::kDesk;

QString roomName(int i)
{
    return QStringLiteral("%1%2").arg(i / 100 + 1).arg(i % 100, 3, 10, QLatin1Char('0'));
}

// Four rooms in ten are occupied, the others vacant; a guest account for every stay and many
// more, years of stay history, the terminal's shift.
bool generateHotel(Transaction &t)
{
    const QDateTime now = QDateTime(QDate(2026, 5, 10), QTime(12, 0, 0));
    const auto occupied = [](int i) { return i % 10 < 4; };
    return insertRows(t, QStringLiteral("INSERT INTO 客房规格表 (规格名称, 价格一)"), 2, 10,
                      [](int i) { return QVariantList{QStringLiteral("规格%1").arg(i), 100 + 20 * i}; })
        && insertRows(t, QStringLiteral("INSERT INTO 客房信息表 (房间名称, 规格名称, 当前状态, 床位数)"), 4, bench_hotel::roomCount(),
                      [&](int i) {
                          return QVariantList{roomName(i), QStringLiteral("规格%1").arg(i % 10),
                                              int(occupied(i) ? room_state::Occupied : room_state::Vacant), 1 + i % 3};
                      })
        && insertRows(t, QStringLiteral("INSERT INTO 客人信息表 (客人编号, 姓名, 离开, 预付款, csyfk)"), 5, bench_hotel::guestCount(),
                      [&](int i) {
                          return QVariantList{QStringLiteral("G%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("客人%1").arg(i),
                                              i < bench_hotel::roomCount() ? 0 : 1, 0, 0};
                      })
        && insertRows(t, QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 客人编号, 姓名, 入住时间, 床位数, 床位使用数, 记价方式)"), 7,
                      bench_hotel::roomCount() * 4 / 10, [&](int k) {
                          const int room = k / 4 * 10 + k % 4;
                          return QVariantList{roomName(room), QStringLiteral("G%1").arg(room, 6, 10, QLatin1Char('0')),
                                              QStringLiteral("客人%1").arg(room), now.addSecs(-60 * (k + 1)), 1 + room % 3,
                                              1 + room % 3, QStringLiteral("1")};
                      })
        && insertRows(t, QStringLiteral("INSERT INTO 客房客人入住历史表 (房间名称, 客人编号, 入住时间, 退房时间)"), 4, bench_hotel::historyStays(),
                      [&](int i) {
                          const QDateTime out = now.addSecs(-qint64(i + 1) * 900);
                          return QVariantList{roomName(i % bench_hotel::roomCount()), QStringLiteral("G%1").arg(i % bench_hotel::guestCount(), 6, 10, QLatin1Char('0')),
                                              out.addDays(-2), out};
                      })
        && t.execute(QStringLiteral("INSERT INTO u_zbyb (zdh, zby) VALUES (?, ?)"), {kDesk, kClerk}) && t.commit();
}

void runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("build the hotel"), generateHotel))
        return;
    Transaction &sqlca = db::sqlca();
    QList<int> vacant;
    for (int room = 0; room < bench_hotel::roomCount(); ++room) {
        if (room % 10 >= 4)
            vacant << room;
    }
    if (vacant.size() < cases::checkInRooms(rounds)) {
        bench::sayFailure(backend.name, QStringLiteral("the rounds"), QStringLiteral("too many rounds for the vacant rooms"));
        sqlca.disconnect();
        return;
    }
    cases::report(backend.name, QStringLiteral("completion"), cases::checkIn(sqlca, rounds, vacant));
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments(), 15);
    const bench::Workspace work;
    session::logIn(kClerk, QStringLiteral("前台"), QString(), QDateTime::currentDateTime());
    session::setTerminal(kDesk);
    session::setFrontDesk(kClerk, QDateTime::currentDateTime());

    out() << "Check-in of one guest into " << kRoomsPerCheckIn << " rooms with a cash deposit, " << bench_hotel::roomCount() << " rooms, "
          << bench_hotel::historyStays() << " history rows, median of " << options.rounds << " rounds" << Qt::endl;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { runBackend(backend, options.rounds); });
    return bench::failureSaid() ? 1 : 0;
}
