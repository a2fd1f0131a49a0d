/*
 * Changes a room's state through updates that must hit a row, so a missing or unsuitable room
 * fails the caller's operation. occupy builds on lock; release is a single update.
 */
#include "members/meeting_rooms/room_state_data.h"

#include "platform/operation.h"

namespace room_state {

namespace {
const QString kWriteText = QStringLiteral("更新会议室状态出错!");
} // namespace

// Setting the state to itself alters no data but makes the database hold the row.
bool lock(Operation &op, const QString &room)
{
    return op.executeChanging(QStringLiteral("UPDATE jd_hysb SET state = state WHERE hysmc = ?"), {room}, kWriteText,
                              kNoRoomText);
}

bool occupy(Operation &op, const QString &room)
{
    if (!lock(op, room))
        return false;
    const auto open = op.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM jd_hysjzb WHERE hysmc = ? AND state = ?"),
                                   {room, kOpenRental}, QStringLiteral("读取会议室租用出错!"));
    if (!open)
        return false;
    if (open->integer(QStringLiteral("n")) > 0)
        return op.fail(kRentedText);
    // The condition on the old state makes test and change one statement.
    return op.executeChanging(QStringLiteral("UPDATE jd_hysb SET state = ? WHERE hysmc = ? AND state = ?"),
                              {kTaken, room, kFree}, kWriteText, kNotFreeText);
}

// Checks neither the old state nor open rentals, so the caller closes the rental first.
bool release(Operation &op, const QString &room)
{
    return op.executeChanging(QStringLiteral("UPDATE jd_hysb SET state = ? WHERE hysmc = ?"), {kFree, room}, kWriteText,
                              kNoRoomText);
}

} // namespace room_state
