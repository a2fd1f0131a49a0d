// Settlement of the guest the check-out benchmark follows (bench_leaving_guest.h), after his
// check-out, on the generated hotel of 2,000 rooms and 100,000 past stays, on SQLite and on
// PostgreSQL, each step against the bare SQL it runs: loading his bill (3 unsettled stays, the
// open ledger rows of his 50 sundry lines, his one-card's kind) and posting it in cash. The bill
// is put back unsettled between rounds of the posting, outside the timing.
//
//     bench_settlement [--rounds N] [--only sqlite|postgres]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "bench_hotel.h"
#include "bench_leaving_guest.h"
#include "bench_support.h"
#include "cases.h"
#include "hotel/session.h"
#include "platform/globals.h"
#include "platform/transaction.h"

#include <QCoreApplication>

namespace {

using bench::out;
using namespace leaving_guest;

// The hotel of the check-out benchmark and this PC's front-desk terminal with its shift row.
bool generateHotel(Transaction &t)
{
    return leaving_guest::generate(t) && t.execute(QStringLiteral("INSERT INTO u_zbyb (zdh) VALUES (?)"), {cases::kDesk})
           && t.commit();
}

void runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("build the hotel"), generateHotel))
        return;
    Transaction &sqlca = db::sqlca();
    // The reads take a fraction of a millisecond: more rounds for a steady median.
    bool readsOk = true;
    const bench::Timing load = cases::billLoad(sqlca, rounds * 20, readsOk);
    bench::report(backend.name, QStringLiteral("bill load"), QStringLiteral("Bill::load"), load);
    if (load.rows != 2 * int(kLeavingRooms.size()) || !readsOk)
        bench::sayFailure(backend.name, QStringLiteral("bill load"), QStringLiteral("a read did not find what it should"));

    cases::report(backend.name, QStringLiteral("cash settlement"), cases::settlement(sqlca, rounds));
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments(), 15);
    const bench::Workspace work;
    session::logIn(kClerk, QStringLiteral("前台"), QString(), QDateTime::currentDateTime());
    session::setTerminal(cases::kDesk);
    tavrinel().g_ykt = 1;  // one-card accounts in use: the load reads the guest's card

    out() << "Settlement in cash of one guest after his check-out of " << kLeavingRooms.size() << " rooms with " << kChargeLines
          << " sundry lines; " << bench_hotel::roomCount() << " rooms, " << bench_hotel::historyStays() << " history rows; median of "
          << options.rounds << " rounds (the load " << options.rounds * 20 << ")" << Qt::endl;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { runBackend(backend, options.rounds); });
    return bench::failureSaid() ? 1 : 0;
}
