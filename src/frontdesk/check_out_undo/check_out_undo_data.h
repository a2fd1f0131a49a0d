#pragma once

#include <QString>
#include <QStringList>

// 退房恢复: one guest's check-out of one room taken back, as one transaction on sqlca.
//
// The room is refused, before anything is written, while a stay holds it (state 1 or 5, also
// when another PC let it in the meantime: the state change is guarded in its statement). Then
// every statement runs and the failures are collected:
//   - the stay row put back into 客房客人入住表 exactly as the undo copy keeps it (check-in time,
//     operator and deposit share of the stay, not of the undo), with the room's bed count and
//     the night-audit mark (ys_flag) of the check-out's history row;
//   - the undo copy deleted, and the check-out's own history row (stay_history::removeCheckOut):
//     settled rows and the room-change and new-price rows stay;
//   - the room occupied: 1, or 5 while the restored stay leaves beds of the room free.
// The guest account, deposits and shift figures are not touched. Nothing is shown here.
namespace check_out_undo {

inline const QString kRoomHeldTitle = QStringLiteral("提示");
inline const QString kRoomHeld = QStringLiteral("该房已有在住客人,不能进行退房恢复操作!");
inline const QString kFailedTitle = QStringLiteral("错误");
inline const QString kFailed = QStringLiteral("退房恢复出现错误!");
inline const QString kRestoredTitle = QStringLiteral("提示");

// What a failed statement reports (the database's text follows).
inline const QString kRoomReadFailed = QStringLiteral("读取客房信息表出错!");
inline const QString kStayWriteFailed = QStringLiteral("写入客房客人入住表出错!");
inline const QString kRoomWriteFailed = QStringLiteral("更新客房状态出错!");
inline const QString kRoomTaken = QStringLiteral("房间%1已有在住客人,不能进行退房恢复操作!");
inline const QString kRoomMissing = QStringLiteral("房间%1不在客房信息表中!");
inline const QString kCommitFailed = QStringLiteral("提交退房恢复数据出错!");

struct Outcome {
    enum class Kind {
        Restored,  // committed
        Refused,   // the room is held by a stay: nothing written
        Failed,    // rolled back; `text` lists every failure
    };
    Kind kind = Kind::Failed;
    QString title;
    QString text;
};

// "房间<room>退房恢复成功!"
QString restoredText(const QString &room);
// kFailed, a line feed, each failure after a line feed of its own, then how many failed:
// "退房恢复出现错误!\n\nA\nB2".
QString failureMessage(const QStringList &failures);

// Undoes the check-out of `room` by `guest` (the line of the undo copies chosen).
Outcome undoCheckOut(const QString &guest, const QString &room);

} // namespace check_out_undo
