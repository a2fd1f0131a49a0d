#include "hotel/door_locks.h"

#include "platform/globals.h"

namespace door_locks {
namespace {

class NoLocks final : public DoorLocks {
public:
    void writeCheckInCards(const QString &, const QStringList &) override {}
    void renewCard(const QString &, const QString &) override {}
    void cancelCard(const QString &) override {}
    void cancelCheckInCard(const QString &) override {}
    void changeRoomCard(const QString &, const QString &, const QString &) override {}
    void writeGuestCards(const QString &) override {}
};

NoLocks &noLocks()
{
    static NoLocks none;
    return none;
}

DoorLocks *&current()
{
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

void writeCheckInCards(const QString &guest, const QStringList &rooms)
{
    if (enabled() && !rooms.isEmpty())
        driver().writeCheckInCards(guest, rooms);
}

void renewCard(const QString &guest, const QString &room)
{
    if (enabled())
        driver().renewCard(guest, room);
}

void cancelCard(const QString &room)
{
    if (enabled())
        driver().cancelCard(room);
}

void cancelCheckInCard(const QString &room)
{
    if (enabled())
        driver().cancelCheckInCard(room);
}

void changeRoomCard(const QString &guest, const QString &oldRoom, const QString &newRoom)
{
    if (enabled())
        driver().changeRoomCard(guest, oldRoom, newRoom);
}

void writeGuestCards(const QString &guest)
{
    if (enabled())
        driver().writeGuestCards(guest);
}

} // namespace door_locks
