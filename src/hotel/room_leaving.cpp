#include "hotel/room_leaving.h"

#include "hotel/room_state.h"
#include "platform/operation.h"

namespace room_leaving {

bool hold(Operation &op, const QString &room, const QString &failText)
{
    return op.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 当前状态 WHERE 房间名称 = ?"), {room}, failText);
}

bool settle(Operation &op, const QString &room, const QString &failText, const QString &missingText)
{
    return op.executeChanging(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = CASE WHEN EXISTS (SELECT 1 FROM 客房客人入住表 "
                                             "WHERE 房间名称 = ?) THEN %1 ELSE %2 END WHERE 房间名称 = ?")
                                  .arg(int(room_state::PartlyOccupied))
                                  .arg(int(room_state::ToClean)),
                              {room, room}, failText, missingText);
}

} // namespace room_leaving
