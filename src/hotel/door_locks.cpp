/*
 * Sends each door-lock card request to one process-wide driver, once the per-PC switch has let it
 * through. The public functions test enabled() first and answer an empty list when it is false,
 * without reaching the driver. setDriver changes the pointer that driver() follows; it starts at a
 * do-nothing object and goes back to that object on nullptr, so driver() needs no null check.
 */
#include "hotel/door_locks.h"

#include "platform/globals.h"
#include "platform/messagebox.h"

namespace door_locks {
namespace {

class NoLocks final : public DoorLocks {
public:
    QStringList writeCheckInCards(const QString &, const QStringList &) override { return {}; }
    QStringList renewCard(const QString &, const QString &) override { return {}; }
    QStringList cancelCard(const QString &) override { return {}; }
    QStringList cancelCheckInCard(const QString &) override { return {}; }
    QStringList changeRoomCard(const QString &, const QString &, const QString &) override { return {}; }
    QStringList writeGuestCards(const QString &, const QStringList &) override { return {}; }
};

NoLocks &noLocks()
{
    static NoLocks none;
    return none;
}

DoorLocks *&current()
{
    // Set up on first use, so a setDriver call made during static initialisation still finds a
    // valid pointer. The pointer is returned by reference because setDriver assigns through it.
    static DoorLocks *installed = &noLocks();
    return installed;
}

} // namespace

void setDriver(DoorLocks *driver)
{
    current() = driver ? driver : &noLocks();
}

DoorLocks &driver()
{
    return *current();
}

bool enabled()
{
    return tavrinel().g_mk == 1;
}

QStringList writeCheckInCards(const QString &guest, const QStringList &rooms)
{
    // An empty room list ends here too, so the driver is not called without a room.
    return enabled() && !rooms.isEmpty() ? driver().writeCheckInCards(guest, rooms) : QStringList();
}

QStringList renewCard(const QString &guest, const QString &room)
{
    return enabled() ? driver().renewCard(guest, room) : QStringList();
}

QStringList cancelCard(const QString &room)
{
    return enabled() ? driver().cancelCard(room) : QStringList();
}

QStringList cancelCheckInCard(const QString &room)
{
    return enabled() ? driver().cancelCheckInCard(room) : QStringList();
}

QStringList changeRoomCard(const QString &guest, const QString &oldRoom, const QString &newRoom)
{
    return enabled() ? driver().changeRoomCard(guest, oldRoom, newRoom) : QStringList();
}

QStringList writeGuestCards(const QString &guest, const QStringList &rooms)
{
    return enabled() && !rooms.isEmpty() ? driver().writeGuestCards(guest, rooms) : QStringList();
}

void tellRoomsLeft(const QStringList &rooms, CardStep step)
{
    if (rooms.isEmpty())
        return;
    const QString &text = step == CardStep::Cancel ? kNotCancelled : kNotWritten;
    // One box names all the rooms: 101 and 102 appear as "101、102" in the place of %1.
    msg::messageBox(kRoomsLeftTitle, text.arg(rooms.join(QStringLiteral("、"))), msg::Icon::Exclamation);
}

} // namespace door_locks
