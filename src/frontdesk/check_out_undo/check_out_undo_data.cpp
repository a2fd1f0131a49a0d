#include "frontdesk/check_out_undo/check_out_undo_data.h"

#include "hotel/room_state.h"
#include "hotel/stay_history.h"
#include "platform/operation.h"
#include "platform/row.h"
#include "platform/transaction.h"

namespace check_out_undo {

namespace {

using stay_history::StayCopy;

QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

QVariant timeOrNull(const QDateTime &time)
{
    return time.isValid() ? QVariant(time) : QVariant();
}

// Every failure the log holds, one line each.
Outcome failed(const FailureLog &log)
{
    return {Outcome::Kind::Failed, kFailedTitle, failureMessage(log.text().split(QLatin1Char('\n')))};
}

// The stay row as the undo copy keeps it; 床位数 is the room's, ys_flag the night-audit mark the
// check-out's history row kept.
bool putStayBack(Operation &op, const StayCopy &copy, int roomBeds, const QVariant &auditMark)
{
    return op.execute(QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 床位数, 床位使用数, 入住时间, 预住天数, 客人编号, 姓名, "
                                     "折扣, 预定价格, 入住处理服务员, 入住说明, 预付款, 记价方式, ys_flag) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {text(copy.room), roomBeds, copy.bedsUsed, timeOrNull(copy.checkIn), copy.plannedDays,
                       text(copy.guest), text(copy.name), copy.discount, QVariant::fromValue(copy.bookedPrice),
                       text(copy.checkInClerk), text(copy.checkInNote), QVariant::fromValue(copy.deposit),
                       text(copy.pricing), auditMark},
                      kStayWriteFailed);
}

// The room occupied by the stay put back: partly while its beds are not all used. Only a room
// no stay holds changes; one that another PC let meanwhile (or no row) fails with `noRowText`.
bool occupy(Operation &op, const QString &room, int bedsUsed, const QString &noRowText)
{
    const QString sql = QStringLiteral("UPDATE 客房信息表 SET 当前状态 = CASE WHEN 床位数 > ? THEN %1 ELSE %2 END "
                                       "WHERE 房间名称 = ? AND %3")
                            .arg(int(room_state::PartlyOccupied))
                            .arg(int(room_state::Occupied))
                            .arg(room_state::notHeldByStaySql());
    return op.executeChanging(sql, {bedsUsed, room}, kRoomWriteFailed, noRowText);
}

} // namespace

QString restoredText(const QString &room)
{
    return QStringLiteral("房间") + room + QStringLiteral("退房恢复成功!");
}

QString failureMessage(const QStringList &failures)
{
    QString collected;
    for (const QString &failure : failures)
        collected += QLatin1Char('\n') + failure;
    return kFailed + QLatin1Char('\n') + collected + QString::number(failures.size());
}

Outcome undoCheckOut(const QString &guest, const QString &room)
{
    FailureLog log(db::sqlca());
    Operation op(log);
    const std::optional<Row> roomRow = op.selectOne(
        QStringLiteral("SELECT 床位数, 当前状态 FROM 客房信息表 WHERE 房间名称 = ?"), {room}, kRoomReadFailed);
    if (op.failed())
        return failed(log);
    if (roomRow && room_state::heldByStay(int(roomRow->integer(QStringLiteral("当前状态")))))
        return {Outcome::Kind::Refused, kRoomHeldTitle, kRoomHeld};

    // The rest needs the copy; from here every statement runs, whatever the others gave.
    const std::optional<StayCopy> copy = stay_history::readUndoCopy(op, guest, room);
    if (copy) {
        const int roomBeds = roomRow ? int(roomRow->integer(QStringLiteral("床位数"))) : 0;
        const QVariant auditMark = stay_history::checkOutAuditMark(op, *copy);  // before its row goes
        putStayBack(op, *copy, roomBeds, auditMark);
        stay_history::removeCheckOut(op, *copy);
        occupy(op, room, copy->bedsUsed, (roomRow ? kRoomTaken : kRoomMissing).arg(room));
    }
    if (!op.commit(kCommitFailed))
        return failed(log);
    return {Outcome::Kind::Restored, kRestoredTitle, restoredText(room)};
}

} // namespace check_out_undo
