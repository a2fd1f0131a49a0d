#pragma once

#include <QString>

class Operation;

// A room after one of its stays has left it (check-out, a room change): to be cleaned (2) when
// no stay is left in it, else partly occupied (5).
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

// Sets the state by the stays left in the room; a room without a row fails with `missingText`.
bool settle(Operation &op, const QString &room, const QString &failText, const QString &missingText);

} // namespace room_leaving
