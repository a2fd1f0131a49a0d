// Posting one telephone charge to a guest's open ledger row on a generated hotel of 2,000
// rooms (bench_hotel.h, with its 100,000 history rows), 800 guests in house and 100,000 settled
// ledger and detail rows, on SQLite and on
// PostgreSQL: the posting window's save (the server's time, posting::postAmount()) against the
// least SQL the posting needs (the time and the guest's checks in one read, the detail insert and
// the ledger update, committed).
//
//     bench_charge_posting [--rounds N] [--only sqlite|postgres]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "bench_hotel.h"
#include "bench_support.h"
#include "cases.h"
#include "platform/transaction.h"

#include <QCoreApplication>

namespace {

using bench::insertRows;
using bench::out;

using bench_hotel::guestNumber;
using bench_hotel::kNow;
using bench_hotel::roomName;

constexpr int kInHouse = 800;
using cases::kClerk;

// The shared hotel with guest i < kInHouse staying in room i, and on top: an open ledger row for
// each guest in house, years of settled ledger rows and telephone postings of other guests.
bool generateHotel(Transaction &t)
{
    return bench_hotel::generate(t, [](int room) { return room < kInHouse ? 1 : 0; })
        && insertRows(t, QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, 结账日期, 操作员)"), 8,
                      bench_hotel::historyStays(),
                      [](int i) {
                          return QVariantList{roomName(i % bench_hotel::roomCount()), guestNumber(kInHouse + i % (bench_hotel::guestCount() - kInHouse)), 12, 30, 5, 1,
                                              kNow.addSecs(-qint64(i + 1) * 600), kClerk};
                      })
        && insertRows(t, QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账)"), 6, kInHouse,
                      [](int i) { return QVariantList{roomName(i), guestNumber(i), 0, 0, 0, 0}; })
        && insertRows(t, QStringLiteral("INSERT INTO u_dhfqd (krbh, fjh, je, rq, czy)"), 5, bench_hotel::historyStays(),
                      [](int i) {
                          return QVariantList{guestNumber(kInHouse + i % (bench_hotel::guestCount() - kInHouse)), roomName(i % bench_hotel::roomCount()), 12,
                                              kNow.addSecs(-qint64(i + 1) * 600), kClerk};
                      })
        && t.commit();
}

void runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("build the hotel"), generateHotel))
        return;
    Transaction &sqlca = db::sqlca();
    QList<int> inHouse;
    for (int room = 0; room < kInHouse; ++room)
        inHouse << room;
    cases::report(backend.name, QStringLiteral("telephone charge"), cases::chargePosting(sqlca, rounds, inHouse));
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments(), 50);
    const bench::Workspace work;
    out() << "One telephone charge posted to an open ledger row, " << kInHouse << " guests in house, " << bench_hotel::historyStays()
          << " settled ledger rows and as many detail rows, median of " << options.rounds << " rounds" << Qt::endl;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { runBackend(backend, options.rounds); });
    return bench::failureSaid() ? 1 : 0;
}
