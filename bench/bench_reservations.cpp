// Reservations on a generated hotel of 2,000 rooms with 100,000 reservations and the current
// stays, on SQLite and on PostgreSQL: the free-room list of the reservation window (all types and
// one type) and the overlap check of a 10-room basket against reservations and stays, each
// against the bare SQL that answers the same (the overlap check against its least SQL).
//
//     bench_reservations [--rounds N] [--only sqlite|postgres]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "bench_hotel.h"
#include "bench_support.h"
#include "frontdesk/check_in/basket_data.h"
#include "hotel/booking_overlap.h"
#include "hotel/room_state.h"
#include "platform/dialect.h"
#include "platform/transaction.h"

#include <QCoreApplication>

namespace {

using bench::insertRows;
using bench::out;

using bench_hotel::guestNumber;
using bench_hotel::guestName;
using bench_hotel::kNow;
using bench_hotel::roomName;

constexpr int kReservations = 100000;
constexpr int kBasketRooms = 200;
constexpr int kCheckedRooms = 10;

// Four rooms in ten occupied, one partly let, the rest vacant.
int stateOf(int room)
{
    const int k = room % 10;
    return k < 4 ? room_state::Occupied : k == 4 ? room_state::PartlyOccupied : room_state::Vacant;
}

// The shared hotel, and on top: a second guest in each partly let room, 100,000 reservations of
// three days spread over the rooms and the two years around now, and a few hundred rooms in
// baskets of other guests.
bool generateHotel(Transaction &t)
{
    if (!bench_hotel::generate(t, stateOf))
        return false;
    QList<int> partly;
    for (int room = 0; room < bench_hotel::roomCount(); ++room) {
        if (stateOf(room) == room_state::PartlyOccupied)
            partly << room;
    }
    const QDate today = kNow.date();
    return insertRows(t, QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 客人编号, 姓名, 入住时间, 床位使用数, 预住天数, 记价方式)"), 7,
                      int(partly.size()),
                      [&](int k) {
                          const int guest = bench_hotel::roomCount() + k;
                          return QVariantList{roomName(partly[k]), guestNumber(guest), guestName(guest),
                                              kNow.addDays(-1 - k % 3), 1, 1 + k % 5, QStringLiteral("1")};
                      })
        && insertRows(t, QStringLiteral("INSERT INTO u_kfydb (fjh, krbh, xm, ydczy, ksrq, jcrq, ts, fj, zk)"), 9, kReservations,
                      [&](int i) {
                          const int guest = bench_hotel::roomCount() + i % (bench_hotel::guestCount() - bench_hotel::roomCount());
                          const QDate arrival = today.addDays(-365 + (i * 7) % 730);
                          return QVariantList{roomName(i % bench_hotel::roomCount()), guestNumber(guest), guestName(guest),
                                              QStringLiteral("系统管理员"), arrival, arrival.addDays(2), 3, 600, 100};
                      })
        && insertRows(t, QStringLiteral("INSERT INTO 入住临时表 (房间名称, 规格名称, 预住天数, 预定价格, 折扣, 使用床位数, 记价方式, krbh)"), 8,
                      kBasketRooms,
                      [&](int k) {
                          const int room = k * 7 % bench_hotel::roomCount();
                          return QVariantList{roomName(room), bench_hotel::typeName(bench_hotel::typeOf(room)), 1, 300, 100, 1,
                                              QStringLiteral("1"), guestNumber(bench_hotel::roomCount() + k)};
                      })
        && t.commit();
}

// The free-room list as the window reads it, against its select through the driver alone.
void freeRooms(const bench::Backend &backend, int rounds, const std::optional<QString> &type)
{
    Transaction &sqlca = db::sqlca();
    QSqlDatabase db = sqlca.database();
    const basket::Query query = basket::freeRoomQuery(type, basket::Admission::Reservation);
    const bench::Timing timing = bench::measureAgainstBare(
        rounds,
        [&] {
            const auto rooms = basket::readFreeRooms(sqlca, type, basket::Admission::Reservation);
            return rooms ? int(rooms->size()) : -1;
        },
        [&] {
            bool ok = true;
            bench::runBare(db, query.sql, query.binds, ok);
        });
    bench::report(backend.name, type ? QStringLiteral("free rooms of one type") : QStringLiteral("free rooms"),
                  QStringLiteral("list"), timing);
}

// The least SQL of the overlap check, by hand: per room one statement whether a reservation's
// dates meet the period or a stay takes one of its days, the stored columns compared as they are
// stored wherever the rows allow it; or one statement for the whole basket, the rooms taken.
struct OverlapSql {
    QString room;
    QString basket;
};

OverlapSql overlapSql(const Dialect &dialect, int rooms)
{
    // A stay's last day: its check-in date + its days − 1 (an hourly stay takes its check-in day).
    const QString days = QStringLiteral("(CASE WHEN 记价方式 = '1' THEN 预住天数 ELSE 1 END - 1)");
    const QString lastDay = dialect.backend() == Dialect::Backend::Sqlite
        ? QStringLiteral("date(入住时间, %1 || ' days')").arg(days)
        : QStringLiteral("CAST(入住时间 AS DATE) + %1").arg(days);
    const QString reservation = QStringLiteral("ksrq < ? AND jcrq >= ? AND ksrq <= jcrq");
    const QString stay = QStringLiteral("预住天数 >= 1 AND 入住时间 < ? AND %1 >= ?").arg(lastDay);
    const QString marks = QStringList(rooms, QStringLiteral("?")).join(QLatin1Char(','));
    return {QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM u_kfydb WHERE fjh = ? AND %1) "
                           "OR EXISTS (SELECT 1 FROM 客房客人入住表 WHERE 房间名称 = ? AND %2) THEN 1 ELSE 0 END")
                .arg(reservation, stay),
            QStringLiteral("SELECT fjh FROM u_kfydb WHERE fjh IN (%1) AND %2 "
                           "UNION SELECT 房间名称 FROM 客房客人入住表 WHERE 房间名称 IN (%1) AND %3")
                .arg(marks, reservation, stay)};
}

// The check of a 10-room basket for three days from tomorrow, reservations and stays counted,
// one statement a room as the program asks it, against the least SQL of it: one statement a
// room, and beside it one for the basket.
void basketCheck(const bench::Backend &backend, int rounds)
{
    Transaction &sqlca = db::sqlca();
    QSqlDatabase db = sqlca.database();
    const QDate first = kNow.date().addDays(1);
    const QDate last = first.addDays(2);
    QStringList rooms;
    for (int k = 0; k < kCheckedRooms; ++k)
        rooms << roomName(k * 97 % bench_hotel::roomCount());
    const OverlapSql sql = overlapSql(sqlca.dialect(), kCheckedRooms);
    const QString dayAfter = Dialect::canonical(last.addDays(1));
    const QString from = Dialect::canonical(first);
    const QString firstDay = first.toString(Qt::ISODate);
    const auto program = [&] {
        int taken = 0;
        for (const QString &room : rooms) {
            if (booking_overlap::reservedDuring(sqlca, room, first, last, booking_overlap::Counting::ReservationsAndStays)
                != booking_overlap::Overlap::None)
                ++taken;
        }
        return taken;
    };
    bool ok = true;
    const auto perRoom = [&] {
        int taken = 0;
        for (const QString &room : rooms)
            taken += bench::runBare(db, sql.room, {room, dayAfter, from, room, dayAfter, firstDay}, ok).value(0).value(0).toInt();
        return taken;
    };
    QVariantList basketBinds;
    basketBinds << QVariantList(rooms.cbegin(), rooms.cend()) << dayAfter << from;
    basketBinds << QVariantList(rooms.cbegin(), rooms.cend()) << dayAfter << firstDay;
    const auto basket = [&] { return int(bench::runBare(db, sql.basket, basketBinds, ok).size()); };

    const int taken = program();
    if (perRoom() != taken || basket() != taken || !ok)
        bench::sayFailure(backend.name, QStringLiteral("overlap of 10 rooms"),
                          QStringLiteral("the least SQL does not answer as the program: %1 rooms taken, %2 a room at a time, %3 for the basket%4")
                              .arg(taken)
                              .arg(perRoom())
                              .arg(basket())
                              .arg(ok ? QString() : QStringLiteral(", a statement failed")));
    bench::report(backend.name, QStringLiteral("overlap of 10 rooms"), QStringLiteral("check"),
                  bench::measureAgainstBare(rounds, program, perRoom));
    bench::reportStatements(kCheckedRooms, kCheckedRooms);
    bench::report(backend.name, QStringLiteral("overlap, basket at once"), QStringLiteral("check"),
                  bench::measureAgainstBare(rounds, program, basket));
    bench::reportStatements(kCheckedRooms, 1);
}

void runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("build the hotel"), generateHotel))
        return;
    freeRooms(backend, rounds, std::nullopt);
    freeRooms(backend, rounds, bench_hotel::typeName(3));
    basketCheck(backend, rounds);
    db::sqlca().disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments(), 30);
    const bench::Workspace work;
    out() << "Reservations, " << bench_hotel::roomCount() << " rooms, " << kReservations << " reservations, median of " << options.rounds
          << " rounds" << Qt::endl;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { runBackend(backend, options.rounds); });
    return bench::failureSaid() ? 1 : 0;
}
