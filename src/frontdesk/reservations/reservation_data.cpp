/*
 * Reads the reservations of one guest and deletes a single one, both on the shared sqlca
 * connection. A failed read gives no list at all, while a cancellation answers with an Outcome
 * that carries title and text. The u_id read into Reservation::id is the number cancel takes to
 * find the row.
 */
#include "frontdesk/reservations/reservation_data.h"

#include "platform/operation.h"
#include "platform/transaction.h"

namespace reservations {

namespace {

const QString kCancelFailedTitle = QStringLiteral("出错");
const QString kCancelFailed = QStringLiteral("写入 \"u_kfydb\" 出错!");

} // namespace

std::optional<QList<Reservation>> readReservations(const QString &guest)
{
    Transaction &t = db::sqlca();
    const QList<Row> rows = t.select(QStringLiteral("SELECT u_id, fjh, krbh, xm, ydr, lxdh, ydczy, ksrq, jcrq, ts, fj, zk, bz "
                                                    "FROM u_kfydb WHERE krbh = ? ORDER BY ksrq, fjh, u_id"),
                                     {guest.trimmed()});
    // Without this test a failed read would look like a guest without reservations, who gets an
    // empty list and not nullopt.
    if (t.sqlcode == -1)
        return std::nullopt;
    QList<Reservation> reservations;
    for (const Row &row : rows) {
        Reservation r;
        r.id = row.integer(QStringLiteral("u_id"));
        r.room = row.text(QStringLiteral("fjh")).trimmed();
        r.guest = row.text(QStringLiteral("krbh")).trimmed();
        r.name = row.text(QStringLiteral("xm")).trimmed();
        r.booker = row.text(QStringLiteral("ydr")).trimmed();
        r.phone = row.text(QStringLiteral("lxdh")).trimmed();
        r.operatorCode = row.text(QStringLiteral("ydczy")).trimmed();
        r.arrival = row.dateTime(QStringLiteral("ksrq")).date();
        r.departure = row.dateTime(QStringLiteral("jcrq")).date();
        r.days = int(row.integer(QStringLiteral("ts")));
        r.amount = row.money(QStringLiteral("fj"));
        r.discount = int(row.money(QStringLiteral("zk")).wholeYuan());  // NUMERIC: whole percents
        // Kept as stored, spaces included, unlike the trimmed text columns above.
        r.note = row.text(QStringLiteral("bz"));
        reservations.append(r);
    }
    return reservations;
}

QString cancelQuestion(const QString &guest, const QString &room)
{
    // The two-argument arg fills both places in one pass, so a %2 inside the guest number stays as
    // it is.
    return QStringLiteral("确认要取消客人:%1房间:%2的预定吗?").arg(guest.trimmed(), room.trimmed());
}

Outcome cancel(const QString &guest, qint64 reservation)
{
    CollectingReporter reporter;  // the window shows the outcome
    Operation op(db::sqlca(), kCancelFailedTitle, &reporter);
    // By its own number: the guest's other reservations of the room stay. One converted or
    // cancelled on another PC meanwhile changes no row.
    if (!op.executeChanging(QStringLiteral("DELETE FROM u_kfydb WHERE u_id = ? AND krbh = ?"), {reservation, guest.trimmed()},
                            kCancelFailed, kCancelFailed)
        || !op.commit())
        return {Outcome::Kind::Failed, kCancelFailedTitle, op.failureText()};
    // Reached only after the delete and the commit both succeeded; a failed delete skips the
    // commit.
    return {Outcome::Kind::Done, {}, {}};
}

} // namespace reservations
