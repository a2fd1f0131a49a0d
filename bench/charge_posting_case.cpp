// Charge posting as the window posts an amount: the server's time, then posting::postAmount()
// (the guest's checks, the detail row, the ledger row by the key the window looked up, the
// commit), against the least SQL that reads and writes the same.
#include "bare_sql.h"
#include "bench_hotel.h"
#include "cases.h"
#include "frontdesk/charge_posting/posting_data.h"
#include "hotel/charge_posting.h"
#include "platform/clock.h"

namespace cases {

namespace {

using bench_hotel::guestNumber;
using bench_hotel::roomName;

const Money kAmount = Money::fromCents(350);

// The guests of the rooms, taken in turn: the key of each one's open ledger row as the posting
// window looks it up (the program's), and the row and its telephone sum before the first posting
// as read here by hand (the only open row of the guest in the room).
class OpenRows {
public:
    OpenRows(Transaction &t, const QList<int> &rooms) : m_rooms(rooms)
    {
        for (const int room : rooms) {
            const auto looked = charge_posting::findOpenRow(t, charge_posting::Kind::Telephone, guestNumber(room), roomName(room));
            m_keys << (looked ? looked->key : QString());
            const QList<Row> open = t.select(QStringLiteral("SELECT 附加编号, 电话费 FROM 附加费用表 WHERE 客人编号 = ? AND 房间名称 = ? AND 结账 = 0"),
                                             {guestNumber(room), roomName(room)});
            m_rows << (open.size() == 1 ? QString::number(open.first().integer(QStringLiteral("附加编号"))) : QString());
            m_sums << (open.size() == 1 ? open.first().value(QStringLiteral("电话费")).toString() : QString());
        }
        t.rollback();
    }
    bool complete() const { return !m_keys.isEmpty() && !m_keys.contains(QString()) && !m_rows.contains(QString()); }
    qsizetype next() { return m_next++ % m_keys.size(); }
    int room(qsizetype at) const { return m_rooms.at(at); }
    QString key(qsizetype at) const { return m_keys.at(at); }
    // The open row read here, and its telephone sum before the first posting.
    QString row(qsizetype at) const { return m_rows.at(at); }
    QString sumBefore(qsizetype at) const { return m_sums.at(at); }

private:
    QList<int> m_rooms;
    QStringList m_keys;
    QStringList m_rows;
    QStringList m_sums;
    qsizetype m_next = 0;
};

// The window's save: the time, then the posting.
bool postCharge(const OpenRows &rows, qsizetype at)
{
    posting::AmountPosting p;
    p.kind = charge_posting::Kind::Telephone;
    p.guest = guestNumber(rows.room(at));
    p.room = roomName(rows.room(at));
    p.key = rows.key(at);
    p.amount = kAmount;
    p.at = f_getdate();
    p.operatorCode = kClerk;
    return posting::postAmount(db::sqlca(), p).posted();
}

const QString kDetailInsert = QStringLiteral("INSERT INTO u_dhfqd (krbh, fjh, je, rq, czy) VALUES (?, ?, ?, ?, ?)");
// The amount added to the guest's open row in the room (one at most) while its sum stays above 0.
const QString kLedgerUpdate = QStringLiteral("UPDATE 附加费用表 SET 电话费 = round(电话费 + ?, 2) "
                                             "WHERE 客人编号 = ? AND 房间名称 = ? AND 结账 = 0 AND round(电话费 + ?, 2) > 0");

// The least SQL: one read of the time, the account (held for sharing on PostgreSQL) and the
// stay; the detail row; the ledger row, found by the guest and the room.
bool leastPosting(bench::BareSql &sql, const OpenRows &rows, qsizetype at)
{
    const QString guest = guestNumber(rows.room(at));
    const QString room = roomName(rows.room(at));
    sql.begin();
    const QVariantList checks =
        sql.row(QStringLiteral("SELECT %1 AS now, 离开, (SELECT COUNT(*) FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?) AS n "
                               "FROM 客人信息表 WHERE 客人编号 = ?%2")
                    .arg(sql.dialect().now(), sql.onPostgres() ? QStringLiteral(" FOR SHARE") : QString()),
                {guest, room, guest});
    sql.check(checks.size() == 3 && checks.value(1).toInt() != 1 && checks.value(2).toInt() > 0);
    const QString now = Dialect::canonical(checks.value(0).toDateTime());
    sql.change(kDetailInsert, {guest, room, kAmount.toSql(), now, kClerk});
    sql.check(sql.change(kLedgerUpdate, {kAmount.toSql(), guest, room, kAmount.toSql()}) == 1);
    return sql.commit();
}

} // namespace

Result chargePosting(Transaction &sqlca, int rounds, const QList<int> &inHouse)
{
    OpenRows rows(sqlca, inHouse);
    if (!rows.complete()) {
        Result result;
        result.allDone = false;
        return result;
    }
    // Each side posts to the next guest's row; the rows of the last one are compared (in the
    // warm-up, the first posting to each).
    qsizetype last = 0;
    const auto next = [&] { return last = rows.next(); };
    Sides sides;
    sides.program = [&] { return postCharge(rows, next()); };
    sides.least = [&](bench::BareSql &sql) { return leastPosting(sql, rows, next()); };
    sides.written = [&](const Run &run) {
        return rowTexts(sqlca, QStringLiteral("SELECT 'detail', je, czy, %1 FROM u_dhfqd WHERE krbh = ?").arg(Run::holds(QStringLiteral("rq"))),
                        run.span() + QVariantList{guestNumber(rows.room(last))})
               + rowTexts(sqlca, QStringLiteral("SELECT 'ledger', round(电话费 - ?, 2), 结账 FROM 附加费用表 WHERE 附加编号 = ?"),
                          {rows.sumBefore(last), rows.row(last).toLongLong()});
    };
    return againstLeastSql(sqlca, rounds, sides);
}

} // namespace cases
