// Charge posting: charge_posting::post() in its operation (the guest's checks, the detail row,
// the ledger row by the key the window looked up, the commit) against the bare SQL that reads
// and writes the same.
#include "bench_hotel.h"
#include "cases.h"
#include "hotel/charge_posting.h"
#include "platform/dialect.h"
#include "platform/operation.h"

#include <QSqlQuery>

namespace cases {

namespace {

using bench_hotel::guestNumber;
using bench_hotel::roomName;

const Money kAmount = Money::fromCents(350);

// The open rows the windows looked up for the guests of the rooms, taken in turn.
class OpenRows {
public:
    OpenRows(Transaction &t, const QList<int> &rooms) : m_rooms(rooms)
    {
        for (const int room : rooms) {
            const auto row = charge_posting::findOpenRow(t, charge_posting::Kind::Telephone, guestNumber(room), roomName(room));
            m_keys << (row ? row->key : QString());
        }
        t.rollback();
    }
    bool complete() const { return !m_keys.isEmpty() && !m_keys.contains(QString()); }
    qsizetype next() { return m_next++ % m_keys.size(); }
    int room(qsizetype at) const { return m_rooms.at(at); }
    QString key(qsizetype at) const { return m_keys.at(at); }

private:
    QList<int> m_rooms;
    QStringList m_keys;
    qsizetype m_next = 0;
};

bool postCharge(Transaction &sqlca, const OpenRows &rows, qsizetype at)
{
    charge_posting::Charge charge;
    charge.kind = charge_posting::Kind::Telephone;
    charge.guest = guestNumber(rows.room(at));
    charge.room = roomName(rows.room(at));
    charge.amount = kAmount;
    charge.at = bench_hotel::kNow;
    charge.operatorCode = kClerk;
    CollectingReporter reporter;
    Operation op(sqlca, QStringLiteral("错误"), &reporter);
    return charge_posting::post(op, charge, charge_posting::Target::byKey(rows.key(at)), charge_posting::Presence::InHouse)
           && op.commit();
}

// The guest's account (held for sharing on PostgreSQL) and stay read, the detail insert and the
// ledger update through the driver alone, with the same values.
bool barePosting(Transaction &sqlca, const OpenRows &rows, qsizetype at)
{
    QSqlDatabase db = sqlca.database();
    const QString guest = guestNumber(rows.room(at));
    const QString room = roomName(rows.room(at));
    const QString lock = sqlca.dialect().backend() == Dialect::Backend::Postgres ? QStringLiteral(" FOR SHARE") : QString();
    bool ok = db.transaction();
    const QList<QVariantList> account =
        bench::runBare(db, QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?") + lock, {guest}, ok);
    const QList<QVariantList> stays = bench::runBare(
        db, QStringLiteral("SELECT (SELECT COUNT(*) FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?) AS n"), {guest, room}, ok);
    ok = ok && account.value(0).value(0).toInt() != 1 && stays.value(0).value(0).toInt() > 0;
    const auto run = [&](const QString &sql, const QVariantList &binds) {
        QSqlQuery query(db);
        ok = ok && query.prepare(sql);
        for (const QVariant &value : binds)
            query.addBindValue(value);
        ok = ok && query.exec();
        return query.numRowsAffected();
    };
    run(QStringLiteral("INSERT INTO u_dhfqd (krbh, fjh, je, rq, czy) VALUES (?, ?, ?, ?, ?)"),
        {guest, room, kAmount.toSql(), Dialect::canonical(bench_hotel::kNow), kClerk});
    const int changed = run(QStringLiteral("UPDATE 附加费用表 SET 电话费 = round(电话费 + ?, 2) "
                                           "WHERE 附加编号 = ? AND 客人编号 = ? AND 房间名称 = ? AND 结账 = 0"),
                            {kAmount.toSql(), rows.key(at).toLongLong(), guest, room});
    return db.commit() && ok && changed == 1;
}

} // namespace

Result chargePosting(Transaction &sqlca, int rounds, const QList<int> &inHouse)
{
    Result result;
    OpenRows rows(sqlca, inHouse);
    if (!rows.complete()) {
        result.allDone = false;
        return result;
    }
    result.medians = bench::interleavedMedians(
        rounds, [&] { result.allDone = postCharge(sqlca, rows, rows.next()) && result.allDone; },
        [&] { result.allDone = barePosting(sqlca, rows, rows.next()) && result.allDone; });
    return result;
}

} // namespace cases
