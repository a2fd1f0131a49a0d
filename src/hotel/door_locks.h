#pragma once

#include <QString>
#include <QStringList>

// The door-lock cards the front desk has written after it committed a change of stays. The
// front desk calls the functions below; they do nothing unless the switch g_mk (per-PC setting
// `mk`) is 1, so callers need not check it. The work goes to the current driver, which holds
// the card formats and talks to the operator (insert a card, retry); by default there is none
// and nothing happens.
namespace door_locks {

class DoorLocks {
public:
    virtual ~DoorLocks() = default;
    // Cards for the rooms a guest has just checked into.
    virtual void writeCheckInCards(const QString &guest, const QStringList &rooms) = 0;
    // A new card for a room whose stay was extended.
    virtual void renewCard(const QString &guest, const QString &room) = 0;
    // The room's card made useless (the stay has ended or moved).
    virtual void cancelCard(const QString &room) = 0;
    // The room's card made useless after its check-in was cancelled.
    virtual void cancelCheckInCard(const QString &room) = 0;
    // The guest moved from `oldRoom` to `newRoom`: the old room's card blanked, a card for the
    // new room written.
    virtual void changeRoomCard(const QString &guest, const QString &oldRoom, const QString &newRoom) = 0;
    // Cards for whichever of the guest's rooms the operator lays cards for (after his stays
    // changed how they are priced).
    virtual void writeGuestCards(const QString &guest) = 0;
};

// Installs `driver` (not owned; it must outlive its use); nullptr installs the one that does
// nothing.
void setDriver(DoorLocks *driver);
DoorLocks &driver();

// Whether cards are written on this PC (g_mk is 1).
bool enabled();

void writeCheckInCards(const QString &guest, const QStringList &rooms);
void renewCard(const QString &guest, const QString &room);
void cancelCard(const QString &room);
void cancelCheckInCard(const QString &room);
void changeRoomCard(const QString &guest, const QString &oldRoom, const QString &newRoom);
void writeGuestCards(const QString &guest);

} // namespace door_locks
