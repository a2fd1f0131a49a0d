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

} // namespace room_fee_postings
