// Settling a ten-line consumption bill on a guest's room account, on a generated hotel of 2,000
// rooms (bench_hotel.h, with its 100,000 history rows), 800 guests in house, 300 items with
// their stock, 200,000 stored consumption lines of five cash points over a year and 100,000
// settled ledger and sundry detail rows, on SQLite and on PostgreSQL: charge_entry::settle()
// (the point locked and the number drawn, the lines stored, the counted items issued, each line
// posted to the room account, the commit) against the bare SQL the settlement needs (the lock,
// the greatest number, the ten line inserts, the stock updates, the ten detail inserts and one
// ledger update, committed).
//
//     bench_charge_entry [--rounds N] [--only sqlite|postgres]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "bench_hotel.h"
#include "bench_support.h"
#include "frontdesk/charge_entry/charge_entry_data.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/dialect.h"
#include "platform/transaction.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

using bench::insertRows;
using bench::out;

using bench_hotel::guestNumber;
using bench_hotel::guestName;
using bench_hotel::kNow;
using bench_hotel::roomName;

constexpr int kInHouse = 800;
constexpr int kItems = 300;
constexpr int kPoints = 5;
constexpr int kStoredLines = 200000;
constexpr int kLinesPerBill = 10;
const QString kClerk = QStringLiteral("张三");
const QString kWarehouse = QStringLiteral("吧台仓");

QString pointName(int point)
{
    return QStringLiteral("收银点%1").arg(point);
}

QString pointNumber(int point)
{
    return QStringLiteral("%1").arg(point + 1, 2, 10, QLatin1Char('0'));
}

// Every other item's stock is counted.
bool counted(int item)
{
    return item % 2 == 0;
}

// A stored line: bill i / kLinesPerBill of point i % kPoints, a bill every ten minutes back
// from kNow (today's of the bench's point included).
QVariantList storedLine(int i)
{
    const int bill = i / kLinesPerBill;
    const int point = bill % kPoints;
    const QDateTime at = kNow.addSecs(-qint64(bill + 1) * 600);
    const QString number = charge_entry::billNumberPrefix(at.date(), pointNumber(point))
                           + QStringLiteral("%1").arg(bill % 9000 + 1, 4, 10, QLatin1Char('0'));
    const int guest = kInHouse + bill % (bench_hotel::guestCount() - kInHouse);
    return {guestNumber(guest), guestName(guest), roomName(bill % bench_hotel::roomCount()), QStringLiteral("项目%1").arg(i % kItems), 8, 8, 100,
            kClerk, at, number, QStringLiteral("2"), pointName(point), 1, i % kItems + 1};
}

// The shared hotel with guest i < kInHouse staying in room i, and on top: the cash points, the
// items and their stock, a year of consumption lines, an open ledger row per guest in house and
// settled ledger and sundry detail rows of other guests.
bool generateHotel(Transaction &t)
{
    return bench_hotel::generate(t, [](int room) { return room < kInHouse ? 1 : 0; })
        && insertRows(t, QStringLiteral("INSERT INTO jd_kfckb (bh, ckmc)"), 2, 1,
                      [](int) { return QVariantList{QStringLiteral("01"), kWarehouse}; })
        && insertRows(t, QStringLiteral("INSERT INTO u_syd (bh, syd, jgxh, ckck)"), 4, kPoints,
                      [](int i) { return QVariantList{pointNumber(i), pointName(i), QStringLiteral("1"), kWarehouse}; })
        && insertRows(t, QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, jg, ggsm, kcjs)"), 5, kItems,
                      [](int i) {
                          return QVariantList{QStringLiteral("项目%1").arg(i), QStringLiteral("xm%1").arg(i), 8, QStringLiteral("瓶"),
                                              counted(i) ? QStringLiteral("是") : QStringLiteral("否")};
                      })
        && insertRows(t, QStringLiteral("INSERT INTO u_kcb (xfxmid, spmc, ckmc, kc)"), 4, kItems,
                      [](int i) { return QVariantList{i + 1, QStringLiteral("项目%1").arg(i), kWarehouse, 1000000}; })
        && insertRows(t, QStringLiteral("INSERT INTO u_xfsyb (krbh, krxm, fjmc, xmmc, dj, je, zk, syy, rq, dh, jzfs, syd, sl, xfxmid)"),
                      14, kStoredLines, storedLine)
        && insertRows(t, QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, 结账日期, 操作员)"), 8,
                      bench_hotel::historyStays(),
                      [](int i) {
                          return QVariantList{roomName(i % bench_hotel::roomCount()), guestNumber(kInHouse + i % (bench_hotel::guestCount() - kInHouse)), 12, 30, 5, 1,
                                              kNow.addSecs(-qint64(i + 1) * 600), kClerk};
                      })
        && insertRows(t, QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账)"), 6, kInHouse,
                      [](int i) { return QVariantList{roomName(i), guestNumber(i), 0, 0, 0, 0}; })
        && insertRows(t, QStringLiteral("INSERT INTO 杂费详单表 (krbh, krxm, fjh, xmmc, je, syy, rq)"), 7, bench_hotel::historyStays(),
                      [](int i) {
                          const int guest = kInHouse + i % (bench_hotel::guestCount() - kInHouse);
                          return QVariantList{guestNumber(guest), guestName(guest), roomName(i % bench_hotel::roomCount()), QStringLiteral("洗衣"), 30,
                                              kClerk, kNow.addSecs(-qint64(i + 1) * 600)};
                      })
        && t.commit();
}

const charge_entry::CashPoint kPoint{pointName(0), pointNumber(0), QStringLiteral("1"), kWarehouse};

// Guest `guest`'s bill of ten lines: items guest .. guest + 9, two of each, at 8.00.
charge_entry::Bill billOf(int guest)
{
    charge_entry::Bill bill;
    bill.cashPoint = kPoint;
    bill.guest = guestNumber(guest);
    bill.guestName = guestName(guest);
    bill.room = roomName(guest);
    bill.mode = charge_entry::PaymentMode::RoomAccount;
    for (int i = 0; i < kLinesPerBill; ++i) {
        charge_entry::Line line;
        line.itemId = (guest + i) % kItems + 1;
        line.item = QStringLiteral("项目%1").arg(line.itemId - 1);
        line.model = QStringLiteral("瓶");
        line.unitPrice = Money::fromYuan(8);
        line.quantity = stock_moves::Quantity::fromHundredths(200);
        line.amount = Money::fromYuan(16);
        line.addedAt = kNow;
        line.operatorCode = kClerk;
        bill.lines << line;
    }
    return bill;
}

struct NoCard final : charge_entry::Prompts {
    bool confirmCard(const QString &, const QString &, bool) override { return false; }
};

// The statements of the settlement through the driver alone, with the same values.
bool bareSettlement(Transaction &sqlca, const charge_entry::Bill &bill)
{
    QSqlDatabase db = sqlca.database();
    bool ok = db.transaction();
    const auto run = [&](const QString &sql, const QVariantList &binds) { return bench::runBare(db, sql, binds, ok); };
    run(QStringLiteral("UPDATE u_syd SET bh = bh WHERE bh = ?"), {kPoint.number});
    const QString prefix = charge_entry::billNumberPrefix(kNow.date(), kPoint.number);
    const auto greatest = run(QStringLiteral("SELECT MAX(dh) FROM u_xfsyb WHERE dh LIKE ?"), {prefix + QLatin1Char('%')});
    const int last = greatest.isEmpty() ? 0 : greatest.first().value(0).toString().right(4).toInt();
    const QString number = prefix + QStringLiteral("%1").arg(last + 1, 4, 10, QLatin1Char('0'));
    const QString at = Dialect::canonical(kNow);
    for (const charge_entry::Line &line : bill.lines) {
        run(QStringLiteral("INSERT INTO u_xfsyb (krbh, krxm, fjmc, xmmc, gg, dj, je, zk, syy, rq, dh, jzfs, syd, sl, xfxmid) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {bill.guest, bill.guestName, bill.room, line.item, line.model, line.unitPrice.toSql(), line.amount.toSql(),
             line.discount, kClerk, at, number, QStringLiteral("2"), kPoint.name, line.quantity.toSql(), line.itemId});
        if (counted(int(line.itemId - 1)))
            run(QStringLiteral("UPDATE u_kcb SET kc = kc - ? WHERE xfxmid = ? AND ckmc = ? AND kc >= ?"),
                {line.quantity.toSql(), line.itemId, kWarehouse, line.quantity.toSql()});
        run(QStringLiteral("INSERT INTO 杂费详单表 (krbh, krxm, fjh, xmmc, je, syy, rq, dj) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {bill.guest, bill.guestName, bill.room, line.item, line.amount.toSql(), kClerk, at, line.unitPrice.toSql()});
    }
    run(QStringLiteral("UPDATE 附加费用表 SET 杂费 = round(杂费 + ?, 2) WHERE 客人编号 = ? AND 房间名称 = ? AND 结账 = 0"),
        {bill.total().toSql(), bill.guest, bill.room});
    return db.commit() && ok;
}

void runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("build the hotel"), generateHotel))
        return;
    Transaction &sqlca = db::sqlca();
    int next = 0;
    int failed = 0;
    NoCard prompts;
    QString firstFailure;
    const bench::Timing timing = bench::measureAgainstBare(
        rounds,
        [&] {
            const charge_entry::Outcome outcome = charge_entry::settle(billOf(next++ % kInHouse), prompts);
            if (outcome.kind != charge_entry::Outcome::Kind::Settled) {
                ++failed;
                if (firstFailure.isEmpty())
                    firstFailure = outcome.text;
            }
            return kLinesPerBill;
        },
        [&] {
            if (!bareSettlement(sqlca, billOf(next++ % kInHouse)))
                ++failed;
        });
    bench::report(backend.name, QStringLiteral("ten-line room bill"), QStringLiteral("settle()"), timing);
    if (failed > 0)
        out() << backend.name << ": " << failed << " settlements failed! " << firstFailure << Qt::endl;
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments(), 50);
    const bench::Workspace work;
    clocks::setPcClock([] { return kNow; });
    session::logIn(kClerk, QStringLiteral("收银"), QString(), kNow);
    out() << "One ten-line consumption bill settled on a room account, " << kInHouse << " guests in house, " << kStoredLines
          << " stored consumption lines, " << bench_hotel::historyStays() << " settled ledger rows and as many sundry lines, median of "
          << options.rounds << " rounds" << Qt::endl;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { runBackend(backend, options.rounds); });
    return 0;
}
