#pragma once

#include "hotel/door_locks.h"

#include <QStringList>

// A door-lock driver that writes every card call down and gives every room its card: "write
// guest rooms", "renew guest room", "cancel room", "cancel check-in room", "change guest old new",
// "guest guest rooms" (rooms joined by commas).
class RecordingDoorLocks : public door_locks::DoorLocks {
public:
    QStringList calls;
    QStringList writeCheckInCards(const QString &guest, const QStringList &rooms) override
    {
        calls << QStringLiteral("write %1 %2").arg(guest, rooms.join(QLatin1Char(',')));
        return {};
    }
    QStringList renewCard(const QString &guest, const QString &room) override
    {
        calls << QStringLiteral("renew %1 %2").arg(guest, room);
        return {};
    }
    QStringList cancelCard(const QString &room) override
    {
        calls << QStringLiteral("cancel %1").arg(room);
        return {};
    }
    QStringList cancelCheckInCard(const QString &room) override
    {
        calls << QStringLiteral("cancel check-in %1").arg(room);
        return {};
    }
    QStringList changeRoomCard(const QString &guest, const QString &oldRoom, const QString &newRoom) override
    {
        calls << QStringLiteral("change %1 %2 %3").arg(guest, oldRoom, newRoom);
        return {};
    }
    QStringList writeGuestCards(const QString &guest, const QStringList &rooms) override
    {
        calls << QStringLiteral("guest %1 %2").arg(guest, rooms.join(QLatin1Char(',')));
        return {};
    }
};
