#pragma once

#include <QDateTime>
#include <QString>

class Operation;

// The meeting-room overlap check: whether a span of a room meets one of the room's bookings.
namespace room_spans {

enum class Overlap { Free, Taken, Failed };

// Spans meet when each starts no later than the other ends, both ends included; a stored
// booking without a start or an end, or ending before it starts, holds no time. A failed read
// fails the operation (its message shown) and gives Failed.
Overlap check(Operation &op, const QString &room, const QDateTime &start, const QDateTime &end);

} // namespace room_spans
