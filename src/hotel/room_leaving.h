#pragma once

#include "hotel/room_state.h"
#include "platform/row.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Operation;

// A room after one of its stays has left it (check-out, a room change, a cancelled check-in):
// partly occupied (5) while another stay is left in it, else the state the caller gives (to be
// cleaned (2) after a check-out or a room change, vacant (0) after a cancelled check-in).
//
// Two PCs whose stays leave the same room at once must not both see the other's stay still
// there: each first holds the room's row (hold(), before its stay row is deleted), so the
// second waits until the first has committed and then sees what is left.
//
// Steps: they write through the Operation, fail it with the given texts and never commit nor
// show anything.
namespace room_leaving {

// Holds the room's row until the operation ends (a write that changes nothing). A room without
// a row is no failure here.
bool hold(Operation &op, const QString &room, const QString &failText);
// The same hold of several rooms (each once) in one update.
bool holdRooms(Operation &op, const QStringList &rooms, const QString &failText);
// The same hold, reading `columns` of the room's row with it: none when the room has no row or
// the hold failed (the operation has failed then).
std::optional<Row> hold(Operation &op, const QString &room, const QString &columns, const QString &failText);

// Sets the state by the stays left in the room: 5 while one is left, else `whenEmpty`; a room
// without a row fails with `missingText`.
bool settle(Operation &op, const QString &room, const QString &failText, const QString &missingText,
            room_state::State whenEmpty = room_state::ToClean);
// The same for several rooms in one update; the first room without a row fails with its
// `missingText`.
bool settleRooms(Operation &op, const QStringList &rooms, const QString &failText,
                 const std::function<QString(const QString &)> &missingText,
                 room_state::State whenEmpty = room_state::ToClean);

// Deletes the wake-up calls (u_krhx) of the guest's stay in the room, matched exactly by guest
// number and room, as the stay leaves.
bool dropWakeUpCalls(Operation &op, const QString &guest, const QString &room, const QString &failText);
bool dropWakeUpCalls(Operation &op, const QString &guest, const QStringList &rooms, const QString &failText);

// The wake-up calls of the guest's stay go with it to its new room (a room change).
bool moveWakeUpCalls(Operation &op, const QString &guest, const QString &fromRoom, const QString &toRoom,
                     const QString &failText);

} // namespace room_leaving
