// Settling a ten-line consumption bill on a guest's room account, on a generated hotel of 2,000
// rooms (bench_hotel.h, with its 100,000 history rows), 800 guests in house, 300 items with
// their stock, 200,000 stored consumption lines of five cash points over a year and 100,000
// settled ledger and sundry detail rows, on SQLite and on PostgreSQL: charge_entry::settle()
// (the point locked and the number drawn, the lines stored, the counted items issued, each line
// posted to the room account, the commit) against its least SQL (the lock, one read of the
// greatest number, the guest, his stay and the counted items, the lines, the stock, the detail
// rows each in one statement and the ledger row once, committed).
//
//     bench_charge_entry [--rounds N] [--only sqlite|postgres]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "bench_hotel.h"
#include "bench_support.h"
#include "cases.h"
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

const QString kLineInsert = QStringLiteral("INSERT INTO u_xfsyb (krbh, krxm, fjmc, xmmc, gg, dj, je, zk, syy, rq, dh, jzfs, syd, sl, xfxmid) VALUES ");
const QString kDetailInsert = QStringLiteral("INSERT INTO 杂费详单表 (krbh, krxm, fjh, xmmc, je, syy, rq, dj) VALUES ");

// `count` rows of `marks` question marks each, for a multi-row VALUES.
QString rowsOf(qsizetype count, int marks)
{
    QStringList one(marks, QStringLiteral("?"));
    return QStringList(count, QStringLiteral("(") + one.join(QStringLiteral(", ")) + QStringLiteral(")")).join(QStringLiteral(", "));
}

// The least SQL of the settlement, in one transaction: the point's number locked; one read of the
// greatest number (from its index's end on SQLite), the guest in house (held for sharing on
// PostgreSQL), his stay in the room and how many of the bill's items are counted; the lines in one
// insert; the counted items issued in one guarded update; the detail rows in one insert; the
// ledger row once for the bill.
bool leastSettlement(bench::BareSql &sql, const charge_entry::Bill &bill)
{
    sql.begin();
    sql.check(sql.change(QStringLiteral("UPDATE u_syd SET bh = bh WHERE COALESCE(TRIM(bh), '') = ?"), {kPoint.number}) > 0);
    // The day's bill numbers of the point: the day as yyMMdd, the point's number, four running digits.
    const QString prefix = kNow.date().toString(QStringLiteral("yyMMdd")) + kPoint.number;
    QStringList items;
    QVariantList ids;
    QString quantities;
    QVariantList quantityBinds;
    for (const charge_entry::Line &line : bill.lines) {
        items << QStringLiteral("?");
        ids << line.itemId;
        quantities += QStringLiteral(" WHEN ? THEN CAST(? AS NUMERIC)");
        quantityBinds << line.itemId << line.quantity.toSql();
    }
    const QString itemList = items.join(QStringLiteral(", "));
    const QString countedItems = QStringLiteral("SELECT u_id FROM u_xfxmb WHERE u_id IN (%1) AND TRIM(kcjs) = '是'").arg(itemList);
    // SQLite compares dh byte by byte: the day's numbers of the point lie between its 0000 and 9999,
    // and MAX takes the greatest from the index's end.
    const QString numbers = sql.onPostgres() ? QStringLiteral("dh LIKE ?") : QStringLiteral("dh BETWEEN ? AND ?");
    const QVariantList numberBinds = sql.onPostgres() ? QVariantList{prefix + QLatin1Char('%')}
                                                      : QVariantList{prefix + QStringLiteral("0000"), prefix + QStringLiteral("9999")};
    const QVariantList read = sql.row(
        QStringLiteral("SELECT (SELECT MAX(dh) FROM u_xfsyb WHERE %3) AS greatest, g.离开, "
                       "(SELECT COUNT(*) FROM 客房客人入住表 s WHERE s.客人编号 = g.客人编号 AND s.房间名称 = ?) AS stays, "
                       "(SELECT COUNT(*) FROM (%1) c) AS counted FROM 客人信息表 g WHERE g.客人编号 = ?%2")
            .arg(countedItems, sql.onPostgres() ? QStringLiteral(" FOR SHARE OF g") : QString(), numbers),
        numberBinds + QVariantList{bill.room} + ids + QVariantList{bill.guest});
    sql.check(read.size() == 4 && read.value(1).toInt() != 1 && read.value(2).toInt() > 0);
    const int last = read.value(0).isNull() ? 0 : read.value(0).toString().right(4).toInt();
    const QString number = prefix + QStringLiteral("%1").arg(last + 1, 4, 10, QLatin1Char('0'));
    const QString at = Dialect::canonical(kNow);

    QVariantList lines, details;
    Money total;
    for (const charge_entry::Line &line : bill.lines) {
        total += line.amount;
        lines << bill.guest << bill.guestName << bill.room << line.item << line.model << line.unitPrice.toSql() << line.amount.toSql()
              << line.discount << kClerk << at << number << QStringLiteral("2") << kPoint.name << line.quantity.toSql() << line.itemId;
        details << bill.guest << bill.guestName << bill.room << line.item << line.amount.toSql() << kClerk << at << line.unitPrice.toSql();
    }
    sql.change(kLineInsert + rowsOf(bill.lines.size(), 15), lines);
    const QString quantity = QStringLiteral("CASE xfxmid%1 END").arg(quantities);
    sql.check(sql.change(QStringLiteral("UPDATE u_kcb SET kc = round(kc - %1, 2) WHERE ckmc = ? AND xfxmid IN (%2) AND kc >= %1")
                             .arg(quantity, countedItems),
                         quantityBinds + QVariantList{kWarehouse} + ids + quantityBinds)
              == read.value(3).toInt());
    sql.change(kDetailInsert + rowsOf(bill.lines.size(), 8), details);
    sql.check(sql.change(QStringLiteral("UPDATE 附加费用表 SET 杂费 = round(杂费 + ?, 2) WHERE 客人编号 = ? AND 房间名称 = ? AND 结账 = 0"),
                         {total.toSql(), bill.guest, bill.room})
              == 1);
    return sql.commit();
}

// The rows a settlement of `bill` leaves, its guest, room, number and item names left out,
// its items counted from its first.
QStringList writtenBy(Transaction &t, const charge_entry::Bill &bill)
{
    const qint64 first = bill.lines.first().itemId;
    QVariantList ids;
    QStringList marks;
    for (const charge_entry::Line &line : bill.lines) {
        ids << line.itemId;
        marks << QStringLiteral("?");
    }
    return cases::rowTexts(t, QStringLiteral("SELECT 'line', krxm = ?, xmmc = '项目' || CAST(xfxmid - 1 AS VARCHAR(10)), gg, dj, je, zk, syy, rq, length(dh), jzfs, syd, sl, xfxmid - ? "
                                             "FROM u_xfsyb WHERE krbh = ?"),
                           {bill.guestName, first, bill.guest})
           + cases::rowTexts(t, QStringLiteral("SELECT 'detail', krxm = ?, xmmc LIKE '项目%', je, syy, rq, dj FROM 杂费详单表 WHERE krbh = ?"),
                             {bill.guestName, bill.guest})
           + cases::rowTexts(t, QStringLiteral("SELECT 'ledger', 杂费, 结账 FROM 附加费用表 WHERE 客人编号 = ?"), {bill.guest})
           + cases::rowTexts(t, QStringLiteral("SELECT 'stock', xfxmid - ?, kc FROM u_kcb WHERE ckmc = ? AND xfxmid IN (%1)").arg(marks.join(QStringLiteral(", "))),
                             QVariantList{first, kWarehouse} + ids);
}

void runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("build the hotel"), generateHotel))
        return;
    Transaction &sqlca = db::sqlca();
    NoCard prompts;
    QString firstFailure;
    // Each run settles the bill of the next guest but one (their items counted alike), whose
    // items are put back in stock first, outside the timing.
    int next = 0;
    charge_entry::Bill bill;
    bool restored = true;
    cases::Sides sides;
    sides.restore = [&] {
        bill = billOf(next % kInHouse);
        next += 2;
        QVariantList ids;
        QStringList marks;
        for (const charge_entry::Line &line : bill.lines) {
            ids << line.itemId;
            marks << QStringLiteral("?");
        }
        restored = sqlca.execute(QStringLiteral("UPDATE u_kcb SET kc = 1000000 WHERE xfxmid IN (%1)").arg(marks.join(QStringLiteral(", "))), ids)
                   && sqlca.commit() && restored;
    };
    sides.program = [&] {
        const charge_entry::Outcome outcome = charge_entry::settle(bill, prompts);
        if (outcome.kind != charge_entry::Outcome::Kind::Settled && firstFailure.isEmpty())
            firstFailure = outcome.text;
        return outcome.kind == charge_entry::Outcome::Kind::Settled;
    };
    sides.least = [&](bench::BareSql &sql) { return leastSettlement(sql, bill); };
    sides.written = [&](const cases::Run &) { return writtenBy(sqlca, bill); };
    cases::Result result = cases::againstLeastSql(sqlca, rounds, sides);
    result.allDone = result.allDone && restored;
    cases::report(backend.name, QStringLiteral("ten-line room bill"), result);
    if (!firstFailure.isEmpty())
        bench::sayFailure(backend.name, QStringLiteral("ten-line room bill"), QStringLiteral("a settlement failed: ") + firstFailure);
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
    return bench::failureSaid() ? 1 : 0;
}
