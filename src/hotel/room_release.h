#pragma once

#include <QString>
#include <optional>

class Operation;

// The release of a cleaned room: a room to be cleaned becomes vacant, or partly occupied while
// beds of it are still let, so that a room still holding a stay is never freed. The beds are
// counted in the changing statement itself, and only a room still waiting to be cleaned
// changes: another PC may have let or freed it meanwhile. Steps: they write in the running
// operation and never commit or show anything.
namespace room_release {

// One room. True when it changed, false when it was no longer to be cleaned (left alone);
// none when the statement failed (the operation has failed with `failText`).
std::optional<bool> releaseRoom(Operation &op, const QString &room, const QString &failText);
// Every room to be cleaned; the number of rooms changed (0 when none was waiting), none when
// the statement failed.
std::optional<qint64> releaseAll(Operation &op, const QString &failText);

} // namespace room_release
