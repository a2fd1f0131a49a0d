#include "hotel/room_fee_postings.h"

#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/operation.h"

namespace room_fee_postings {

namespace {

// Text columns get '' rather than null for empty text (a null QString binds as null).
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

} // namespace

bool post(Operation &op, const Posting &posting, const QString &failText)
{
    const QDateTime at = posting.at.isValid() ? posting.at : f_getdate();
    const QVariant fee = posting.fee.toSql();
    if (!op.execute(QStringLiteral("INSERT INTO jd_gffb (krbh, fjh, gg, ff, gfrq, czr, bz) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {text(posting.guest), text(posting.room), text(posting.roomType), fee, at,
                     text(session::current().login_name), text(posting.note)},
                    failText))
        return false;
    return op.addOrInsert(
        QStringLiteral("UPDATE jd_gffzb SET zff = round(zff + ?, 2), gfcs = gfcs + 1 WHERE krbh = ? AND fjh = ?"),
        {fee, text(posting.guest), text(posting.room)},
        QStringLiteral("INSERT INTO jd_gffzb (krbh, fjh, gg, zff, gfcs) VALUES (?, ?, ?, ?, 1)"),
        {text(posting.guest), text(posting.room), text(posting.roomType), fee}, failText);
}

namespace {

// The postings of one guest and room become another's (guest, room or both).
bool moveTotal(Operation &op, const QString &fromGuest, const QString &fromRoom, const QString &toGuest,
               const QString &toRoom, const QString &failText)
{
    if (fromGuest == toGuest && fromRoom == toRoom)
        return true;
    if (!op.execute(QStringLiteral("UPDATE jd_gffb SET krbh = ?, fjh = ? WHERE krbh = ? AND fjh = ?"),
                    {toGuest, toRoom, fromGuest, fromRoom}, failText))
        return false;
    const auto total = op.selectOne(QStringLiteral("SELECT zff FROM jd_gffzb WHERE krbh = ? AND fjh = ?"),
                                    {fromGuest, fromRoom}, failText);
    if (op.failed())
        return false;
    if (!total)
        return true;
    const QString source = QStringLiteral("(SELECT s.%1 FROM jd_gffzb s WHERE s.krbh = ? AND s.fjh = ?)");
    if (!op.addOrInsert(QStringLiteral("UPDATE jd_gffzb SET zff = round(COALESCE(zff, 0) + COALESCE(%1, 0), 2), "
                                       "gfcs = COALESCE(gfcs, 0) + COALESCE(%2, 0) WHERE krbh = ? AND fjh = ?")
                            .arg(source.arg(QStringLiteral("zff")), source.arg(QStringLiteral("gfcs"))),
                        {fromGuest, fromRoom, fromGuest, fromRoom, toGuest, toRoom},
                        QStringLiteral("UPDATE jd_gffzb SET krbh = ?, fjh = ? WHERE krbh = ? AND fjh = ?"),
                        {toGuest, toRoom, fromGuest, fromRoom}, failText))
        return false;
    // Gone when it became the target's total; else added into it.
    return op.execute(QStringLiteral("DELETE FROM jd_gffzb WHERE krbh = ? AND fjh = ?"), {fromGuest, fromRoom}, failText);
}

} // namespace

bool moveToRoom(Operation &op, const QString &guest, const QString &fromRoom, const QString &toRoom, const QString &failText)
{
    return moveTotal(op, guest, fromRoom, guest, toRoom, failText);
}

bool moveToGuest(Operation &op, const QString &fromGuest, const QString &toGuest, const QString &room,
                 const QString &failText)
{
    return moveTotal(op, fromGuest, room, toGuest, room, failText);
}

} // namespace room_fee_postings
