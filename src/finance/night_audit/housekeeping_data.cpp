/*
 * Housekeeping's database steps hold little logic of their own: the table is built by ftcx::fill()
 * and rooms are released by room_release, while the two cleaning steps run their UPDATE here and
 * answer from its row count.
 */
#include "finance/night_audit/housekeeping_data.h"

#include "frontdesk/room_views/ftcx_data.h"
#include "hotel/room_release.h"
#include "hotel/room_state.h"
#include "platform/operation.h"

namespace housekeeping {

int build(dw::DataStore &store, Transaction &t, const QString &hotelName, const QDateTime &serverNow)
{
    return ftcx::fill(store, t, hotelName, serverNow);
}

std::optional<bool> cleanRoom(Operation &op, const QString &room, const QString &failText)
{
    if (!op.execute(QStringLiteral("UPDATE 客房信息表 SET 清洁 = '是' WHERE 房间名称 = ? AND 当前状态 = %1")
                        .arg(room_state::Occupied),
                    {room}, failText))
        return std::nullopt;
    // No row changed is an answer, not a failure. The count is that of the operation's latest
    // statement, so it has to be read before another one runs.
    return op.transaction().sqlnrows > 0;
}

std::optional<bool> releaseRoom(Operation &op, const QString &room, const QString &failText)
{
    return room_release::releaseRoom(op, room, failText);
}

std::optional<qint64> cleanAll(Operation &op, const QString &failText)
{
    // Unlike cleanRoom(), this tests 清洁, so rooms already clean stay out of the count.
    if (!op.execute(QStringLiteral("UPDATE 客房信息表 SET 清洁 = '是' WHERE 当前状态 = %1 AND 清洁 = '否'")
                        .arg(room_state::Occupied),
                    {}, failText))
        return std::nullopt;
    return op.transaction().sqlnrows;
}

std::optional<qint64> releaseAll(Operation &op, const QString &failText)
{
    return room_release::releaseAll(op, failText);
}

} // namespace housekeeping
