/*
 * Counts the bookings of a room that meet a given span and turns the count, or a failed read, into
 * one of three answers.
 */
#include "members/meeting_rooms/room_spans_data.h"

#include "platform/operation.h"

namespace room_spans {

Overlap check(Operation &op, const QString &room, const QDateTime &start, const QDateTime &end)
{
    // The end is bound before the start. A booking from 9:00 to 11:00 meets a span from 11:00 to
    // 12:00, because 9:00 <= 12:00 and 11:00 <= 11:00.
    const auto row = op.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM jd_hysydb WHERE hysmc = ? AND ksrq IS NOT NULL "
                                                 "AND jcrq IS NOT NULL AND ksrq <= jcrq AND ksrq <= ? AND ? <= jcrq"),
                                  {room, end, start}, QString());
    if (op.failed() || !row)
        return Overlap::Failed;
    return row->integer(QStringLiteral("n")) > 0 ? Overlap::Taken : Overlap::Free;
}

} // namespace room_spans
