// The benchmark suite: one generated hotel per backend (2,000 rooms and 100,000 history stays
// unless --rooms and --history say otherwise, the leaving guest of bench_leaving_guest.h,
// reservations, settled ledger rows), built once, and on it every hot operation against its bare
// SQL (cases.h); one table of the medians and ratios for SQLite and PostgreSQL.
//
//     bench_run_all [--rounds N] [--only sqlite|postgres] [--rooms N] [--history N]
//
// Without --rounds it runs 31 rounds, or as many as a hotel too small for them holds (it says so);
// rounds asked for that the hotel cannot hold fail it.
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.
// bench/run_all builds this and runs it.

#include "bench_hotel.h"
#include "bench_leaving_guest.h"
#include "bench_support.h"
#include "cases.h"
#include "hotel/behaviour.h"
#include "hotel/session.h"
#include "platform/globals.h"
#include "platform/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>

namespace {

using bench::out;
using bench_hotel::guestNumber;
using bench_hotel::kNow;
using bench_hotel::roomName;
using cases::kClerk;

constexpr int kPostingDecades = 10;
// The rounds unless --rounds says otherwise, or as many as a smaller hotel holds.
constexpr int kDefaultRounds = 31;

// The rooms each operation works on: whole tens of rooms, rooms 0..3 of each let and 4..9 vacant
// (bench_leaving_guest.h); the first ten are the leaving guest's.
struct Rooms {
    QList<int> checkIn;      // vacant
    QList<int> posting;      // let
    QList<int> extend;       // let
    QList<int> roomChange;   // let, each with the vacant room 4 above
    bool enough = false;
};

Rooms shareRooms(int rounds)
{
    Rooms r;
    int decade = 1;
    const auto take = [&](QList<int> &rooms, int decades, int from, int to) {
        for (int d = 0; d < decades; ++d, ++decade) {
            for (int i = from; i <= to; ++i)
                rooms << decade * 10 + i;
        }
    };
    const auto tens = [](int rooms, int perTen) { return (rooms + perTen - 1) / perTen; };
    take(r.checkIn, tens(cases::checkInRooms(rounds), 6), 4, 9);
    take(r.posting, kPostingDecades, 0, 3);
    take(r.extend, tens(2 * cases::extendStays(rounds), 4), 0, 3);
    take(r.roomChange, tens(cases::roomChanges(rounds), 4), 0, 3);
    r.enough = decade <= bench_hotel::roomCount() / 10;
    return r;
}

// The leaving guest's hotel and on top: the reservations, years of settled ledger rows and
// telephone lines of guests gone, the terminal's shift, and what the room changes need.
bool generateHotel(Transaction &t, const Rooms &rooms)
{
    const int settled = bench_hotel::historyStays();
    const int gone = bench_hotel::guestCount() - bench_hotel::roomCount();
    return leaving_guest::generate(t) && cases::addReservations(t)
        && bench::insertRows(t, QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, 结账日期, 操作员)"), 8,
                             settled,
                             [&](int i) {
                                 return QVariantList{roomName(i % bench_hotel::roomCount()), guestNumber(bench_hotel::roomCount() + i % gone), 12, 30, 5, 1,
                                                     kNow.addSecs(-qint64(i + 1) * 600), kClerk};
                             })
        && bench::insertRows(t, QStringLiteral("INSERT INTO u_dhfqd (krbh, fjh, je, rq, czy)"), 5, settled,
                             [&](int i) {
                                 return QVariantList{guestNumber(bench_hotel::roomCount() + i % gone), roomName(i % bench_hotel::roomCount()), 12,
                                                     kNow.addSecs(-qint64(i + 1) * 600), kClerk};
                             })
        && t.execute(QStringLiteral("INSERT INTO u_zbyb (zdh, zby) VALUES (?, ?)"), {cases::kDesk, kClerk})
        && cases::addRoomChangeRows(t, rooms.roomChange) && t.commit();
}

struct Line {
    QString operation;
    QString backend;
    cases::Result result;
};

// Whether the hotel was built and every operation ran on it.
bool runBackend(const bench::Backend &backend, int rounds, QList<Line> &table)
{
    const Rooms rooms = shareRooms(rounds);
    QElapsedTimer built;
    built.start();
    if (!bench::connectAndGenerate(backend, QStringLiteral("build the hotel"),
                                   [&](Transaction &t) { return generateHotel(t, rooms); }))
        return false;
    out() << backend.name << ": hotel built in " << QString::number(double(built.elapsed()) / 1000, 'f', 1) << " s" << Qt::endl;
    Transaction &sqlca = db::sqlca();
    const auto add = [&](const QString &operation, const cases::Result &result) {
        table.append({operation, backend.name, result});
        cases::reportFigures(backend.name, operation, result);
        out() << "  " << operation << " done" << Qt::endl;
    };
    QList<int> extendRooms = rooms.extend;
    QList<int> changeRooms = rooms.roomChange;
    add(QStringLiteral("check-in (3 rooms + deposit)"), cases::checkIn(sqlca, rounds, rooms.checkIn));
    add(QStringLiteral("charge posting"), cases::chargePosting(sqlca, rounds, rooms.posting));
    add(QStringLiteral("extend"), cases::extend(sqlca, rounds, extendRooms));
    add(QStringLiteral("extend at a new price"), cases::extendAtNewPrice(sqlca, rounds, extendRooms));
    add(QStringLiteral("room change"), cases::roomChange(sqlca, rounds, changeRooms));
    add(QStringLiteral("check-out (3 rooms, 50 lines)"), cases::checkOut(sqlca, rounds));
    add(QStringLiteral("settlement"), cases::settlement(sqlca, rounds));
    sqlca.disconnect();
    return true;
}

// The table, its columns two spaces apart (bench/run_all_table.awk reads it): the rounds' span of
// ratios beside the ratio (bench::roundsSpan), the statements ("-" when not counted), and after
// "<-" what marks a row.
void printTable(const QList<Line> &table)
{
    const QString row = QStringLiteral("%1  %2  %3  %4  %5  %6  %7");
    out() << Qt::endl
          << row.arg(QStringLiteral("operation"), -30)
                 .arg(QStringLiteral("backend"), -18)
                 .arg(QStringLiteral("op ms"), 9)
                 .arg(QStringLiteral("least ms"), 9)
                 .arg(QStringLiteral("ratio"), 6)
                 .arg(QStringLiteral("rounds"), 11)
                 .arg(QStringLiteral("statements"), 10)
          << Qt::endl;
    for (const Line &line : table) {
        const bench::Medians &m = line.result.medians;
        const double ratio = m.ratio;
        QString mark;
        if (!line.result.allDone)
            mark = QStringLiteral("  <- a run did not complete");
        else if (!line.result.sameWrites)
            mark = QStringLiteral("  <- the least SQL left other rows");
        else if (ratio > bench::kRatioLimit)
            mark = QStringLiteral("  <- above %1").arg(bench::kRatioLimit, 0, 'f', 1);
        const QString statements = line.result.statements > 0
                                       ? QStringLiteral("%1/%2").arg(line.result.statements).arg(line.result.leastStatements)
                                       : QStringLiteral("-");
        out() << row.arg(line.operation, -30)
                     .arg(line.backend, -18)
                     .arg(m.firstMs, 9, 'f', 2)
                     .arg(m.secondMs, 9, 'f', 2)
                     .arg(ratio, 6, 'f', 2)
                     .arg(bench::roundsSpan(m), 11)
                     .arg(statements, 10)
              << mark << Qt::endl;
    }
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    bench::Options options = bench::parseOptions(app.arguments(), kDefaultRounds);
    // Unless the rounds are asked for, a hotel too small for the default takes as many as it holds.
    const bool roundsAsked = app.arguments().contains(QStringLiteral("--rounds"));
    while (!roundsAsked && options.rounds > 1 && !shareRooms(options.rounds).enough)
        --options.rounds;
    const QString rooms = QLocale(QLocale::English).toString(bench_hotel::roomCount());
    if (!shareRooms(options.rounds).enough) {
        bench::sayFailure(QString(), QStringLiteral("the rounds"), QStringLiteral("too many rounds for the %1 rooms").arg(rooms));
        return 1;
    }
    const bench::Workspace work;
    session::logIn(kClerk, QStringLiteral("前台"), QString(), QDateTime::currentDateTime());
    session::setTerminal(cases::kDesk);
    session::setFrontDesk(kClerk, QDateTime::currentDateTime());
    tavrinel().g_gff = 1;  // the room charge computed at check-out
    tavrinel().g_ykt = 1;  // one-card accounts in use
    behaviour::write(QStringLiteral("leavetime"), QStringLiteral("12:00"));
    behaviour::write(QStringLiteral("moreleavetime"), QStringLiteral("18:00"));
    behaviour::write(QStringLiteral("ifstarttime"), QStringLiteral("0"));

    out() << "Hot operations against their least SQL (by hand: the reads they must make and the writes they must leave, "
             "prepared, in one transaction); "
          << bench_hotel::roomCount() << " rooms, " << bench_hotel::historyStays() << " history stays; medians of " << options.rounds
          << " interleaved rounds"
          << (options.rounds < kDefaultRounds && !roundsAsked ? QStringLiteral(" (as many as the %1 rooms hold)").arg(rooms) : QString())
          << ", the ratio the median of each round's operation ÷ least SQL" << Qt::endl;
    QList<Line> table;
    int ran = 0;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { ran += runBackend(backend, options.rounds, table) ? 1 : 0; });
    printTable(table);
    bool allDone = ran == bench::backendsAsked(options.only);
    for (const Line &line : std::as_const(table))
        allDone = allDone && line.result.allDone && line.result.sameWrites;
    return allDone && !bench::failureSaid() ? 0 : 1;
}
