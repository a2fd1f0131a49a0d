#pragma once

#include <QString>

class Operation;

// The meeting rooms' states (jd_hysb.state) and the guarded changes of them. "占用" holds exactly
// while the room has one open rental (jd_hysjzb.state "0"); "在用" and any other text act as
// "停用". Every step runs in the caller's operation and fails it with the texts below.
namespace room_state {

inline const QString kFree = QStringLiteral("空闲");
inline const QString kTaken = QStringLiteral("占用");
inline const QString kInUse = QStringLiteral("在用");
inline const QString kClosed = QStringLiteral("停用");

inline const QString kOpenRental = QStringLiteral("0");
inline const QString kSettledRental = QStringLiteral("1");

inline const QString kNoRoomText = QStringLiteral("没有该会议室!");
inline const QString kNotFreeText = QStringLiteral("该会议室不是空闲状态,不能租用!");
inline const QString kRentedText = QStringLiteral("该会议室已有未结算的租用!");

// Locks the room's row for the rest of the operation, so that two PCs acting on one room take
// turns; fails with kNoRoomText when there is no such room.
bool lock(Operation &op, const QString &room);

// The room becomes "占用" for a new rental: only from "空闲" (kNotFreeText otherwise) and only
// while it has no open rental (kRentedText). Locks the room first.
bool occupy(Operation &op, const QString &room);

// The room becomes "空闲" after its rental was closed in the same operation.
bool release(Operation &op, const QString &room);

} // namespace room_state
