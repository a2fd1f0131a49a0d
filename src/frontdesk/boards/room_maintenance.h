#pragma once

#include "frontdesk/boards/info_board.h"

#include <QString>

class FailureReporter;
class Operation;
class Transaction;

// Room states kept by hand on the information boards: one room's state, housekeeping's check-out
// permission of a room, and every held, out-of-order or cleaned room back to vacant at once.
// Each action is one committed operation by an operator with the right to revise room states,
// asked at the click (without it the action says so and does nothing); failures go to
// `reporter` (message boxes when none is given).
namespace room_maintenance {

// 修改房态.
inline constexpr int kRight = 10;

// Steps.
// The room from the state it was shown in to `to`; a room another PC changed since is not
// touched and fails the operation with `changedElsewhere`.
bool changeState(Operation &op, const QString &room, int from, int to, const QString &failText,
                 const QString &changedElsewhere);
// ystf_flag on every stay of the room; a room without stays fails with `noGuests`.
bool setCheckOutAllowed(Operation &op, const QString &room, bool allowed, const QString &noGuests);
// Every room in `state` (held or out of order) to vacant.
bool releaseAll(Operation &op, int state, const QString &failText);
// Every room to be cleaned to vacant, or to partly occupied while beds of it are let.
bool releaseAllCleaned(Operation &op, const QString &failText);

// What an action came to.
enum class Outcome {
    Nothing,  // refused or not asked for: nothing written
    Done,     // committed
    Failed,   // rolled back and reported
};

// cb_10: the room from its shown state to the target; the same state is refused with a notice.
Outcome changeRoom(Transaction &t, const QString &room, int from, int to, const info_board::PanelTexts &texts,
                   FailureReporter *reporter = nullptr);
// cb_12: allows the check-out of an occupied or partly occupied room, or withdraws it; any other
// room is left alone. The notice of success follows the commit.
Outcome permitCheckOut(Transaction &t, const QString &room, bool allowed, const info_board::PanelTexts &texts,
                       FailureReporter *reporter = nullptr);
// cb_9 and cb_8 (state held or out of order), cb_1 (to be cleaned): the rooms of a state back,
// once the operator has confirmed the button's operation (`caption` is the clicked button's);
// No writes nothing.
Outcome releaseRooms(Transaction &t, int state, const QString &caption, const info_board::PanelTexts &texts,
                     FailureReporter *reporter = nullptr);

} // namespace room_maintenance
