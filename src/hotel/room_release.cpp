/*
 * Builds one UPDATE per call, its new 当前状态 computed by a CASE fragment that both functions share.
 * They differ in what the fragment compares the stay's room with: a bound name for one room, the
 * updated row's own column for all.
 */
#include "hotel/room_release.h"

#include "hotel/room_state.h"
#include "platform/operation.h"

namespace room_release {

namespace {

// The state of the room named by `roomColumn` once it is clean.
QString releasedState(const QString &roomColumn)
{
    // The bed sum is 0 for a room without stays, giving 0 (Vacant); two beds still let give 5
    // (PartlyOccupied).
    return QStringLiteral("CASE WHEN (SELECT COALESCE(SUM(s.床位使用数), 0) FROM 客房客人入住表 s"
                          " WHERE s.房间名称 = %1) <> 0 THEN %2 ELSE %3 END")
        .arg(roomColumn)
        .arg(room_state::PartlyOccupied)
        .arg(room_state::Vacant);
}

} // namespace

std::optional<bool> releaseRoom(Operation &op, const QString &room, const QString &failText)
{
    // The room is bound twice: the first placeholder sits in the subquery, the second in the
    // WHERE.
    if (!op.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = %1 WHERE 房间名称 = ? AND 当前状态 = %2")
                        .arg(releasedState(QStringLiteral("?")))
                        .arg(room_state::ToClean),
                    {room, room}, failText))
        return std::nullopt;
    return op.transaction().sqlnrows > 0;
}

std::optional<qint64> releaseAll(Operation &op, const QString &failText)
{
    // Naming the table in the column ties the subquery to the row being updated, so each room gets
    // its own bed sum.
    if (!op.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = %1 WHERE 当前状态 = %2")
                        .arg(releasedState(QStringLiteral("客房信息表.房间名称")))
                        .arg(room_state::ToClean),
                    {}, failText))
        return std::nullopt;
    return op.transaction().sqlnrows;
}

} // namespace room_release
