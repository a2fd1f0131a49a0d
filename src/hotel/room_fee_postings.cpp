#include "hotel/room_fee_postings.h"

#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/dialect.h"
#include "platform/operation.h"
#include "platform/transaction.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace room_fee_postings {

namespace {

// Text columns get '' rather than null for empty text (a null QString binds as null).
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// The upsert's addition to the guest's total of the room (the unique key of krbh and fjh).
const QString kAddOnConflict = QStringLiteral(" ON CONFLICT (krbh, fjh) DO UPDATE SET zff = round(jd_gffzb.zff + excluded.zff, 2), "
                                              "gfcs = jd_gffzb.gfcs + excluded.gfcs");

// Adds to the guest's total of the room or makes it (the unique key on krbh and fjh keeps it
// one row): in one upsert where the server has one, adding the new row's zff and gfcs to those
// the row has, which waits for another PC's row as the insert would; elsewhere as
// Operation::addOrInsert does it, whose update, savepoint, insert and release take four trips.
bool addToTotal(Operation &op, const QString &addSql, const QVariantList &addBinds, const QString &insertSql,
                const QVariantList &insertBinds, const QString &failText)
{
    if (op.transaction().dialect().backend() == Dialect::Backend::SqlServer)
        return op.addOrInsert(addSql, addBinds, insertSql, insertBinds, failText);
    return op.execute(insertSql + kAddOnConflict, insertBinds, failText);
}

// A night's posting has no note: bz stays null.
QVariant noteOrNull(const QString &note)
{
    return note.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(note);
}

// Nights posted by one statement: five values each, well within every server's limit of bound
// values (a hotel's night in one).
constexpr qsizetype kNightsPerStatement = 2000;

QString stayKey(const QString &guest, const QString &room)
{
    return guest + QChar(0x1f) + room;
}

// The statement that posts `count` nights (their values first, then the posting time twice and
// the clerk, then with `oncePerDay` the day's first and last second): the journal rows of the
// nights whose stays are in house, in their order, each u_id returned with its guest and room.
// On the server it locks those stays, and adds to the totals from the rows it wrote.
QString postNightsSql(qsizetype count, bool oncePerDay, bool server)
{
    const QString values =
        QStringList(count, QStringLiteral("(CAST(? AS INTEGER), ?, ?, ?, CAST(? AS NUMERIC(12,2)))")).join(QStringLiteral(", "));
    QString insert = QStringLiteral("INSERT INTO jd_gffb (krbh, fjh, gg, ff, rzrq, gfrq, czr, bz) "
                                    "SELECT v.krbh, v.fjh, v.gg, v.ff, ?, ?, ?, NULL FROM v "
                                    "JOIN 客房客人入住表 s ON s.客人编号 = v.krbh AND s.房间名称 = v.fjh");
    if (oncePerDay)
        insert += QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM jd_gffb p WHERE p.krbh = v.krbh AND p.fjh = v.fjh "
                                 "AND COALESCE(p.bz, '') = '' AND p.gfrq >= ? AND p.gfrq <= ?)");
    insert += QStringLiteral(" ORDER BY v.n");
    const QString head = QStringLiteral("WITH v (n, krbh, fjh, gg, ff) AS (VALUES %1)").arg(values);
    if (!server)
        return head + QLatin1Char(' ') + insert + QStringLiteral(" RETURNING u_id, krbh, fjh");
    return head + QStringLiteral(", posted AS (") + insert
         + QStringLiteral(" FOR UPDATE OF s RETURNING u_id, krbh, fjh, gg, ff), "
                          "totals AS (INSERT INTO jd_gffzb (krbh, fjh, gg, zff, gfcs) "
                          "SELECT krbh, fjh, MIN(gg), SUM(ff), COUNT(*) FROM posted GROUP BY krbh, fjh")
         + kAddOnConflict + QStringLiteral(") SELECT u_id, krbh, fjh FROM posted");
}

// On the embedded database the totals are added to from the journal rows the posting wrote: it
// holds the write lock, so the u_id from its first to its last are those rows alone.
bool addToTotalsFrom(Operation &op, qint64 firstId, qint64 lastId, const QString &failText)
{
    return op.execute(QStringLiteral("INSERT INTO jd_gffzb (krbh, fjh, gg, zff, gfcs) SELECT krbh, fjh, MIN(gg), SUM(ff), COUNT(*) "
                                     "FROM jd_gffb WHERE u_id >= ? AND u_id <= ? GROUP BY krbh, fjh")
                          + kAddOnConflict,
                      {firstId, lastId}, failText);
}

// Posts `nights` (at most kNightsPerStatement) and sets the u_id of each posted in `ids`.
bool postSomeNights(Operation &op, const QList<std::pair<qsizetype, Night>> &nights, const QVariantList &postingBinds,
                    bool oncePerDay, QList<std::optional<qint64>> &ids, const QString &failText)
{
    const bool server = op.transaction().dialect().backend() == Dialect::Backend::Postgres;
    QVariantList binds;
    for (qsizetype n = 0; n < nights.size(); ++n) {
        const Night &night = nights[n].second;
        binds << n << text(night.guest) << text(night.room) << text(night.roomType) << night.fee.toSql();
    }
    binds += postingBinds;
    const QList<Row> rows = op.select(postNightsSql(nights.size(), oncePerDay, server), binds, failText);
    if (op.failed())
        return false;
    // The rows of one stay in the order posted, each taken by the next of its nights.
    QHash<QString, QList<qint64>> posted;
    for (const Row &row : rows)
        posted[stayKey(row.text(QStringLiteral("krbh")), row.text(QStringLiteral("fjh")))] << row.integer(QStringLiteral("u_id"));
    qint64 firstId = 0, lastId = 0;
    for (QList<qint64> &oneStay : posted) {
        std::sort(oneStay.begin(), oneStay.end());
        firstId = firstId == 0 ? oneStay.first() : std::min(firstId, oneStay.first());
        lastId = std::max(lastId, oneStay.last());
    }
    for (const auto &[index, night] : nights) {
        QList<qint64> &oneStay = posted[stayKey(night.guest, night.room)];
        if (!oneStay.isEmpty())
            ids[index] = oneStay.takeFirst();
    }
    return server || rows.isEmpty() || addToTotalsFrom(op, firstId, lastId, failText);
}

} // namespace

bool holdNights(Operation &op, const QString &failText)
{
    Transaction &t = op.transaction();
    if (!t.begin())
        return op.failWithDatabaseText(failText);
    if (t.dialect().backend() != Dialect::Backend::Postgres)
        return true;
    // Any constant, the same on every PC; held until the transaction ends. Taken by a statement
    // of its own: a posting's statement that waited for the stays another one locked would still
    // check the day's journal rows as they stood before that one committed.
    const auto held = op.selectOne(QStringLiteral("SELECT pg_advisory_xact_lock(7410312)"), {}, failText);
    return held && !op.failed();
}

std::optional<QList<std::optional<qint64>>> postNights(Operation &op, const QList<Night> &nights, const QDateTime &at,
                                                       bool oncePerDay, const QString &failText)
{
    QList<std::optional<qint64>> ids(nights.size());
    if (!nights.isEmpty() && !holdNights(op, failText))
        return std::nullopt;
    QVariantList postingBinds{at, at, text(session::current().login_name)};
    if (oncePerDay)
        postingBinds << QDateTime(at.date(), QTime(0, 0, 0)) << QDateTime(at.date(), QTime(23, 59, 59));
    // A stay listed again after its first night is skipped when posted once a day.
    QSet<QString> listed;
    QList<std::pair<qsizetype, Night>> posting;
    for (qsizetype i = 0; i < nights.size(); ++i) {
        const Night &night = nights[i];
        const QString key = stayKey(night.guest, night.room);
        if (oncePerDay && listed.contains(key))
            continue;
        listed.insert(key);
        posting.append({i, night});
        if (posting.size() == kNightsPerStatement) {
            if (!postSomeNights(op, posting, postingBinds, oncePerDay, ids, failText))
                return std::nullopt;
            posting.clear();
        }
    }
    if (!posting.isEmpty() && !postSomeNights(op, posting, postingBinds, oncePerDay, ids, failText))
        return std::nullopt;
    return ids;
}

std::optional<qint64> post(Operation &op, const Posting &posting, const QString &failText)
{
    const QDateTime at = posting.at.isValid() ? posting.at : f_getdate();
    const QVariant fee = posting.fee.toSql();
    const auto row = op.selectOne(
        QStringLiteral("INSERT INTO jd_gffb (krbh, fjh, gg, ff, rzrq, gfrq, czr, bz) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING u_id"),
        {text(posting.guest), text(posting.room), text(posting.roomType), fee, at, at, text(session::current().login_name),
         noteOrNull(posting.note)},
        failText);
    if (op.failed())
        return std::nullopt;
    if (!row) {
        op.fail(failText);
        return std::nullopt;
    }
    const qint64 id = row->integer(QStringLiteral("u_id"));
    if (!addToTotal(
            op, QStringLiteral("UPDATE jd_gffzb SET zff = round(zff + ?, 2), gfcs = gfcs + 1 WHERE krbh = ? AND fjh = ?"),
            {fee, text(posting.guest), text(posting.room)},
            QStringLiteral("INSERT INTO jd_gffzb (krbh, fjh, gg, zff, gfcs) VALUES (?, ?, ?, ?, 1)"),
            {text(posting.guest), text(posting.room), text(posting.roomType), fee}, failText))
        return std::nullopt;
    return id;
}

std::optional<Cancelled> cancel(Operation &op, qint64 id, const QString &failText)
{
    const auto row = op.selectOne(QStringLiteral("DELETE FROM jd_gffb WHERE u_id = ? RETURNING krbh, fjh, ff"), {id}, failText);
    if (op.failed() || !row)
        return std::nullopt;
    Cancelled gone{row->text(QStringLiteral("krbh")), row->text(QStringLiteral("fjh")), row->money(QStringLiteral("ff"))};
    if (!op.execute(QStringLiteral("UPDATE jd_gffzb SET zff = round(zff - ?, 2), gfcs = gfcs - 1 WHERE krbh = ? AND fjh = ?"),
                    {gone.fee.toSql(), text(gone.guest), text(gone.room)}, failText))
        return std::nullopt;
    return gone;
}

bool moveToRoom(Operation &op, const QString &guest, const QString &fromRoom, const QString &toRoom, const QString &failText)
{
    if (fromRoom == toRoom)
        return true;
    if (!op.execute(QStringLiteral("UPDATE jd_gffb SET fjh = ? WHERE krbh = ? AND fjh = ?"), {toRoom, guest, fromRoom}, failText))
        return false;
    const auto total = op.selectOne(QStringLiteral("SELECT zff FROM jd_gffzb WHERE krbh = ? AND fjh = ?"), {guest, fromRoom},
                                    failText);
    if (op.failed())
        return false;
    if (!total)
        return true;
    const QString source = QStringLiteral("(SELECT s.%1 FROM jd_gffzb s WHERE s.krbh = ? AND s.fjh = ?)");
    bool moved = false;
    if (!op.addOrInsert(QStringLiteral("UPDATE jd_gffzb SET zff = round(COALESCE(zff, 0) + COALESCE(%1, 0), 2), "
                                       "gfcs = COALESCE(gfcs, 0) + COALESCE(%2, 0) WHERE krbh = ? AND fjh = ?")
                            .arg(source.arg(QStringLiteral("zff")), source.arg(QStringLiteral("gfcs"))),
                        {guest, fromRoom, guest, fromRoom, guest, toRoom},
                        QStringLiteral("UPDATE jd_gffzb SET fjh = ? WHERE krbh = ? AND fjh = ?"), {toRoom, guest, fromRoom},
                        failText, &moved))
        return false;
    // Added into the new room's total, the old one goes; one that became the new room's is gone.
    return moved
        || op.execute(QStringLiteral("DELETE FROM jd_gffzb WHERE krbh = ? AND fjh = ?"), {guest, fromRoom}, failText);
}

bool moveToGuest(Operation &op, const QString &fromGuest, const QString &toGuest, const QString &room,
                 const QDateTime &postedAfter, const QString &failText)
{
    if (fromGuest == toGuest)
        return true;
    QString postings = QStringLiteral("krbh = ? AND fjh = ?");
    QVariantList binds{fromGuest, room};
    if (postedAfter.isValid()) {
        postings += QStringLiteral(" AND gfrq > ?");
        binds << postedAfter;
    }
    const auto moved = op.selectOne(
        QStringLiteral("SELECT COUNT(*) AS n, SUM(ff) AS fee, MAX(gg) AS gg FROM jd_gffb WHERE ") + postings, binds, failText);
    if (op.failed())
        return false;
    const qint64 count = moved ? moved->integer(QStringLiteral("n")) : 0;
    if (count == 0)
        return true;
    const QVariant fee = moved->money(QStringLiteral("fee")).toSql();
    // A total the target gets carries the room type of the source's.
    const auto source = op.selectOne(QStringLiteral("SELECT gg FROM jd_gffzb WHERE krbh = ? AND fjh = ?"), {fromGuest, room},
                                     failText);
    if (op.failed())
        return false;
    const QString roomType = source ? source->text(QStringLiteral("gg")) : moved->text(QStringLiteral("gg"));
    return op.execute(QStringLiteral("UPDATE jd_gffb SET krbh = ? WHERE ") + postings, QVariantList{toGuest} + binds, failText)
        && op.execute(QStringLiteral("UPDATE jd_gffzb SET zff = round(zff - ?, 2), gfcs = gfcs - ? WHERE krbh = ? AND fjh = ?"),
                      {fee, count, fromGuest, room}, failText)
        && op.execute(QStringLiteral("DELETE FROM jd_gffzb WHERE krbh = ? AND fjh = ? AND gfcs <= 0 AND zff = 0"),
                      {fromGuest, room}, failText)
        && addToTotal(
            op, QStringLiteral("UPDATE jd_gffzb SET zff = round(zff + ?, 2), gfcs = gfcs + ? WHERE krbh = ? AND fjh = ?"),
            {fee, count, toGuest, room}, QStringLiteral("INSERT INTO jd_gffzb (krbh, fjh, gg, zff, gfcs) VALUES (?, ?, ?, ?, ?)"),
            {toGuest, room, text(roomType), fee, count}, failText);
}

} // namespace room_fee_postings
