#pragma once

#include "hotel/door_locks.h"

#include <QString>
#include <optional>

// A hotel has one lock system. The lock setting lx names its kind, and every door-card operation
// of the front desk goes to that kind's windows, so the card one operation writes is the card the
// next one renews or cancels. This table is the one place that picks a window for an operation.
namespace door_cards {

enum class LockKind {
    IcCard,       // lx 0 or missing: the IC-card reader writing the card image
    LockServer,   // lx 1: the lock server encoding the card
    CardEncoder,  // lx 2: the card encoder rewriting a card programmed for its room
};

// The hotel's lock kind; nothing when lx names none of them, `failure` (when given) then holding
// the message naming the key and saying the card of `step` was not written or not cancelled.
using door_locks::CardStep;
std::optional<LockKind> lockKind(QString *failure = nullptr, CardStep step = CardStep::Write);

// The card windows of a lock kind (names.h), each opened with the card parameter
// (card_window_parm.h) and answering the rooms it left without a card.
struct KindWindows {
    const char *checkIn;     // "guest|room1;room2": a guest card for each room just checked into
    const char *renewal;     // "guest|room": the guest card again, valid for the stay as now stored
    bool renewsOneRoom;      // the renewal window takes the first room only
    const char *cancel;      // "|room": the room's card made useless
    const char *roomChange;  // "guest|old;new"; nullptr: the old card cancelled, then a new one
};
const KindWindows &windowsOf(LockKind kind);

} // namespace door_cards
