// Extending stays on a generated hotel of 2,000 rooms, 100,000 past stays and 20,000
// reservations, on SQLite and on PostgreSQL: 客人续住 (one more day and a cash deposit) and 异价续房
// (the segment closed as a history row, two days at a new price, a cash deposit), each by an
// operator without the room-price right, against the bare SQL that reads and writes the same.
//
//     bench_extend_stay [--rounds N] [--only sqlite|postgres]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "bench_hotel.h"
#include "bench_support.h"
#include "cases.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "platform/globals.h"
#include "platform/transaction.h"

#include <QCoreApplication>

namespace {

using bench::out;


using cases::kClerk;
using cases::kDesk;

// Four rooms in ten are let, the others vacant.
int stateOf(int room)
{
    return room % 10 < 4 ? room_state::Occupied : room_state::Vacant;
}

// The shared hotel, the rooms' reservations and the terminal's shift.
bool generateHotel(Transaction &t)
{
    return bench_hotel::generate(t, stateOf) && cases::addReservations(t)
           && t.execute(QStringLiteral("INSERT INTO u_zbyb (zdh, zby) VALUES (?, ?)"), {kDesk, kClerk}) && t.commit();
}

void runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("build the hotel"), generateHotel))
        return;
    Transaction &sqlca = db::sqlca();
    QList<int> let;
    for (int room = 0; room < bench_hotel::roomCount(); ++room) {
        if (stateOf(room) == room_state::Occupied)
            let << room;
    }
    if (let.size() < 2 * cases::extendStays(rounds)) {
        bench::sayFailure(backend.name, QStringLiteral("the rounds"), QStringLiteral("too many rounds for the let rooms"));
        sqlca.disconnect();
        return;
    }
    const auto report = [&](const QString &what, const cases::Result &result) { cases::report(backend.name, what, result); };
    report(QStringLiteral("extend()"), cases::extend(sqlca, rounds, let));
    report(QStringLiteral("extendAtNewPrice()"), cases::extendAtNewPrice(sqlca, rounds, let));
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
    tavrinel().g_gff = 1;

    out() << "Extending a stay by an operator without the room-price right, " << bench_hotel::roomCount() << " rooms, "
          << bench_hotel::historyStays() << " history rows, " << cases::kReservations << " reservations, median of " << options.rounds
          << " rounds" << Qt::endl;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { runBackend(backend, options.rounds); });
    return bench::failureSaid() ? 1 : 0;
}
