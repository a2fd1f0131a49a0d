// Room changes and deposits on a generated hotel of 2,000 rooms and 100,000 past stays, on SQLite
// and on PostgreSQL: a room change to a room of another type (the segment closed as a history row,
// the charges and deposit rows moved, the change logged) by an operator without the room-price
// right, and a cash deposit taken at the desk, each against the bare SQL that reads and writes the
// same.
//
//     bench_room_change [--rounds N] [--only sqlite|postgres]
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

using bench::insertRows;
using bench::out;

using bench_hotel::guestNumber;
using bench_hotel::roomName;

using cases::kClerk;
using cases::kDesk;

// Four rooms in ten are let, the others vacant: room i (let) and room i + 4 (vacant) differ in type.
int stateOf(int room)
{
    return room % 10 < 4 ? room_state::Occupied : room_state::Vacant;
}

// Every let room's guest stays as 标准入住 (priced by 价格一, so that a type change has a price to
// propose) and has an open charge row with its detail lines and a deposit row.
bool generateHotel(Transaction &t)
{
    if (!bench_hotel::generate(t, stateOf))
        return false;
    QList<int> let;
    for (int i = 0; i < bench_hotel::roomCount(); ++i) {
        if (stateOf(i) == room_state::Occupied)
            let << i;
    }
    return insertRows(t, QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账)"), 6, int(let.size()),
                      [&](int k) { return QVariantList{roomName(let.at(k)), guestNumber(let.at(k)), 10, 20, 30, 0}; })
        && cases::addRoomChangeRows(t, let)
        && t.execute(QStringLiteral("INSERT INTO u_zbyb (zdh, zby) VALUES (?, ?)"), {kDesk, kClerk}) && t.commit();
}

void runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("build the hotel"), generateHotel))
        return;
    Transaction &sqlca = db::sqlca();
    QList<int> let;  // let rooms are 0..3 of each ten
    for (int i = 0; i < bench_hotel::roomCount(); ++i) {
        if (stateOf(i) == room_state::Occupied)
            let << i;
    }
    if (cases::roomChanges(rounds) + 2 * (rounds + 1) > let.size()) {
        bench::sayFailure(backend.name, QStringLiteral("the rounds"), QStringLiteral("too many rounds for the let rooms"));
        sqlca.disconnect();
        return;
    }
    const auto report = [&](const QString &what, const cases::Result &result) { cases::report(backend.name, what, result); };
    report(QStringLiteral("change()"), cases::roomChange(sqlca, rounds, let));
    report(QStringLiteral("deposit taken"), cases::depositTaken(sqlca, rounds, let));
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

    out() << "A room change to another type and a cash deposit, " << bench_hotel::roomCount() << " rooms, " << bench_hotel::historyStays()
          << " history rows, median of " << options.rounds << " rounds" << Qt::endl;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { runBackend(backend, options.rounds); });
    return bench::failureSaid() ? 1 : 0;
}
