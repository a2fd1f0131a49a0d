/*
 * Runs the writes a room needs when a stay leaves it, each call sending at most one statement
 * through the caller's Operation. The holds and settling share the room's row: the caller holds
 * it, removes the stay, then settles, and the state is worked out from the stays still in the
 * table. The multi-room calls build their placeholders and bound values from the same list, so the
 * two match.
 */
#include "hotel/room_leaving.h"

#include "platform/operation.h"
#include "platform/row.h"

#include <QSet>

namespace room_leaving {

namespace {

// For 3 this gives "?, ?, ?". A count of 0 would leave "IN ()", which is not valid SQL on every
// server, so callers return early for an empty list.
QString marks(qsizetype count)
{
    return QStringList(count, QStringLiteral("?")).join(QStringLiteral(", "));
}

QVariantList valuesOf(const QStringList &rooms)
{
    QVariantList values;
    for (const QString &room : rooms)
        values << room;
    return values;
}

} // namespace

bool hold(Operation &op, const QString &room, const QString &failText)
{
    return op.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 当前状态 WHERE 房间名称 = ?"), {room}, failText);
}

bool holdRooms(Operation &op, const QStringList &rooms, const QString &failText)
{
    QStringList ordered = rooms;
    ordered.sort();
    ordered.removeDuplicates();
    if (ordered.isEmpty())
        return true;
    return op.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 当前状态 WHERE 房间名称 IN (%1)").arg(marks(ordered.size())),
                      valuesOf(ordered), failText);
}

// `columns` goes into the SQL text as it is and cannot be bound, so it has to be a column list
// fixed in code.
std::optional<Row> hold(Operation &op, const QString &room, const QString &columns, const QString &failText)
{
    return op.selectOne(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 当前状态 WHERE 房间名称 = ? RETURNING ") + columns, {room},
                        failText);
}

bool settle(Operation &op, const QString &room, const QString &failText, const QString &missingText,
            room_state::State whenEmpty)
{
    return settleRooms(op, {room}, failText, [&](const QString &) { return missingText; }, whenEmpty);
}

bool settleRooms(Operation &op, const QStringList &rooms, const QString &failText,
                 const std::function<QString(const QString &)> &missingText, room_state::State whenEmpty)
{
    if (rooms.isEmpty())
        return true;
    // The stay must be deleted before this runs: a row still in 客房客人入住表 makes EXISTS true and
    // keeps the room partly occupied.
    const QList<Row> settled = op.select(
        QStringLiteral("UPDATE 客房信息表 SET 当前状态 = CASE WHEN EXISTS (SELECT 1 FROM 客房客人入住表 s "
                       "WHERE s.房间名称 = 客房信息表.房间名称) THEN %1 ELSE %2 END WHERE 房间名称 IN (%3) RETURNING 房间名称")
            .arg(int(room_state::PartlyOccupied))
            .arg(int(whenEmpty))
            .arg(marks(rooms.size())),
        valuesOf(rooms), failText);
    // Checked before the rooms are compared, since a failed statement's empty result would look
    // like missing rooms.
    if (op.failed())
        return false;
    QSet<QString> found;
    for (const Row &row : settled)
        found.insert(row.text(QStringLiteral("房间名称")));
    // Walks the caller's order, so the room reported is the first missing one there, whatever
    // order the rows came back in.
    for (const QString &room : rooms) {
        if (!found.contains(room))
            return op.fail(missingText(room));
    }
    return true;
}

bool dropWakeUpCalls(Operation &op, const QString &guest, const QString &room, const QString &failText)
{
    return dropWakeUpCalls(op, guest, QStringList{room}, failText);
}

bool dropWakeUpCalls(Operation &op, const QString &guest, const QStringList &rooms, const QString &failText)
{
    if (rooms.isEmpty())
        return true;
    return op.execute(QStringLiteral("DELETE FROM u_krhx WHERE krbh = ? AND fjh IN (%1)").arg(marks(rooms.size())),
                      QVariantList{guest} + valuesOf(rooms), failText);
}

bool moveWakeUpCalls(Operation &op, const QString &guest, const QString &fromRoom, const QString &toRoom,
                     const QString &failText)
{
    return op.execute(QStringLiteral("UPDATE u_krhx SET fjh = ? WHERE krbh = ? AND fjh = ?"), {toRoom, guest, fromRoom},
                      failText);
}

} // namespace room_leaving
