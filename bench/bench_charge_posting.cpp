// Posting one telephone charge to a guest's open ledger row on a generated hotel of 2,000
// rooms (bench_hotel.h, with its 100,000 history rows), 800 guests in house and 100,000 settled
// ledger and detail rows, on SQLite and on
// PostgreSQL: charge_posting::post() in its operation (the guest's checks, the detail row, the
// ledger row by the key the window looked up, the commit) against the bare SQL the posting
// needs (the detail insert and the ledger update, committed).
//
//     bench_charge_posting [--rounds N] [--only sqlite|postgres]
//
// PostgreSQL runs on the server the tests use ($HOTEL_TEST_STATE/postgres.env); when none is
// running, a throwaway one is started with scripts/pg-test-server.sh and stopped afterwards.

#include "bench_hotel.h"
#include "bench_support.h"
#include "hotel/charge_posting.h"
#include "platform/dialect.h"
#include "platform/operation.h"
#include "platform/transaction.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

using bench::insertRows;
using bench::out;

using bench_hotel::guestNumber;
using bench_hotel::kGuests;
using bench_hotel::kHistoryRows;
using bench_hotel::kNow;
using bench_hotel::kRooms;
using bench_hotel::roomName;

constexpr int kInHouse = 800;
const QString kClerk = QStringLiteral("张三");

// The shared hotel with guest i < kInHouse staying in room i, and on top: an open ledger row for
// each guest in house, years of settled ledger rows and telephone postings of other guests.
bool generateHotel(Transaction &t)
{
    return bench_hotel::generate(t, [](int room) { return room < kInHouse ? 1 : 0; })
        && insertRows(t, QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, 结账日期, 操作员)"), 8,
                      kHistoryRows,
                      [](int i) {
                          return QVariantList{roomName(i % kRooms), guestNumber(kInHouse + i % (kGuests - kInHouse)), 12, 30, 5, 1,
                                              kNow.addSecs(-qint64(i + 1) * 600), kClerk};
                      })
        && insertRows(t, QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账)"), 6, kInHouse,
                      [](int i) { return QVariantList{roomName(i), guestNumber(i), 0, 0, 0, 0}; })
        && insertRows(t, QStringLiteral("INSERT INTO u_dhfqd (krbh, fjh, je, rq, czy)"), 5, kHistoryRows,
                      [](int i) {
                          return QVariantList{guestNumber(kInHouse + i % (kGuests - kInHouse)), roomName(i % kRooms), 12,
                                              kNow.addSecs(-qint64(i + 1) * 600), kClerk};
                      })
        && t.commit();
}

// The open rows the windows looked up, one per guest in house, taken in turn.
class OpenRows {
public:
    explicit OpenRows(Transaction &t)
    {
        for (int i = 0; i < kInHouse; ++i) {
            const auto row = charge_posting::findOpenRow(t, charge_posting::Kind::Telephone, guestNumber(i), roomName(i));
            m_keys << (row ? row->key : QString());
        }
    }
    bool complete() const { return !m_keys.contains(QString()); }
    int next() { return m_next++ % kInHouse; }
    QString key(int guest) const { return m_keys.at(guest); }

private:
    QStringList m_keys;
    int m_next = 0;
};

const Money kAmount = Money::fromCents(350);

bool postCharge(Transaction &sqlca, const OpenRows &rows, int guest)
{
    charge_posting::Charge charge;
    charge.kind = charge_posting::Kind::Telephone;
    charge.guest = guestNumber(guest);
    charge.room = roomName(guest);
    charge.amount = kAmount;
    charge.at = kNow;
    charge.operatorCode = kClerk;
    CollectingReporter reporter;
    Operation op(sqlca, QStringLiteral("错误"), &reporter);
    return charge_posting::post(op, charge, charge_posting::Target::byKey(rows.key(guest)), charge_posting::Presence::InHouse)
        && op.commit();
}

// The detail insert and the ledger update through the driver alone, with the same values.
bool barePosting(Transaction &sqlca, const OpenRows &rows, int guest)
{
    QSqlDatabase db = sqlca.database();
    bool ok = db.transaction();
    const auto run = [&](const QString &sql, const QVariantList &binds) {
        QSqlQuery query(db);
        ok = ok && query.prepare(sql);
        for (const QVariant &value : binds)
            query.addBindValue(value);
        ok = ok && query.exec();
        return query.numRowsAffected();
    };
    run(QStringLiteral("INSERT INTO u_dhfqd (krbh, fjh, je, rq, czy) VALUES (?, ?, ?, ?, ?)"),
        {guestNumber(guest), roomName(guest), kAmount.toSql(), Dialect::canonical(kNow), kClerk});
    const int changed = run(QStringLiteral("UPDATE 附加费用表 SET 电话费 = round(电话费 + ?, 2) WHERE 附加编号 = ? AND 房间名称 = ? AND 结账 = 0"),
                            {kAmount.toSql(), rows.key(guest).toLongLong(), roomName(guest)});
    return db.commit() && ok && changed == 1;
}

void runBackend(const bench::Backend &backend, int rounds)
{
    if (!bench::connectAndGenerate(backend, QStringLiteral("build the hotel"), generateHotel))
        return;
    Transaction &sqlca = db::sqlca();
    OpenRows rows(sqlca);
    if (!rows.complete()) {
        out() << backend.name << ": an in-house guest has no open row" << Qt::endl;
        sqlca.disconnect();
        return;
    }
    int posted = 0;
    int failed = 0;
    const bench::Timing timing = bench::measureAgainstBare(
        rounds,
        [&] {
            postCharge(sqlca, rows, rows.next()) ? ++posted : ++failed;
            return 1;
        },
        [&] {
            if (!barePosting(sqlca, rows, rows.next()))
                ++failed;
        });
    bench::report(backend.name, QStringLiteral("telephone charge"), QStringLiteral("post()"), timing);
    if (failed > 0)
        out() << backend.name << ": " << failed << " postings failed!" << Qt::endl;
    sqlca.disconnect();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options options = bench::parseOptions(app.arguments(), 50);
    const bench::Workspace work;
    out() << "One telephone charge posted to an open ledger row, " << kInHouse << " guests in house, " << kHistoryRows
          << " settled ledger rows and as many detail rows, median of " << options.rounds << " rounds" << Qt::endl;
    bench::runBackends(work, options.only, [&](const bench::Backend &backend) { runBackend(backend, options.rounds); });
    return 0;
}
