#include "hotel/room_leaving.h"

#include "platform/operation.h"

namespace room_leaving {

bool hold(Operation &op, const QString &room, const QString &failText)
{
    return op.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 当前状态 WHERE 房间名称 = ?"), {room}, failText);
}

std::optional<Row> hold(Operation &op, const QString &room, const QString &columns, const QString &failText)
{
    return op.selectOne(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 当前状态 WHERE 房间名称 = ? RETURNING ") + columns, {room},
                        failText);
}

bool settle(Operation &op, const QString &room, const QString &failText, const QString &missingText,
            room_state::State whenEmpty)
{
    return op.executeChanging(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = CASE WHEN EXISTS (SELECT 1 FROM 客房客人入住表 "
                                             "WHERE 房间名称 = ?) THEN %1 ELSE %2 END WHERE 房间名称 = ?")
                                  .arg(int(room_state::PartlyOccupied))
                                  .arg(int(whenEmpty)),
                              {room, room}, failText, missingText);
}

bool dropWakeUpCalls(Operation &op, const QString &guest, const QString &room, const QString &failText)
{
    return op.execute(QStringLiteral("DELETE FROM u_krhx WHERE krbh = ? AND fjh = ?"), {guest, room}, failText);
}

bool moveWakeUpCalls(Operation &op, const QString &guest, const QString &fromRoom, const QString &toRoom,
                     const QString &failText)
{
    return op.execute(QStringLiteral("UPDATE u_krhx SET fjh = ? WHERE krbh = ? AND fjh = ?"), {toRoom, guest, fromRoom},
                      failText);
}

} // namespace room_leaving
