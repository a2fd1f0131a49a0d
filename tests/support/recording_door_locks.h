#pragma once

#include "hotel/door_locks.h"

#include <QStringList>

// A door-lock driver that writes every card call down and does the card of every room but those
// `refused`, which each call answers as left: "write guest rooms", "renew guest room", "cancel
// room", "cancel check-in room", "change guest old new", "guest guest rooms" (rooms joined by
// commas).
class RecordingDoorLocks : public door_locks::DoorLocks {
public:
    QStringList calls;
    QStringList refused;
    QStringList writeCheckInCards(const QString &guest, const QStringList &rooms) override
    {
        calls << QStringLiteral("write %1 %2").arg(guest, rooms.join(QLatin1Char(',')));
        return left(rooms);
    }
    QStringList renewCard(const QString &guest, const QString &room) override
    {
        calls << QStringLiteral("renew %1 %2").arg(guest, room);
        return left({room});
    }
    QStringList cancelCard(const QString &room) override
    {
        calls << QStringLiteral("cancel %1").arg(room);
        return left({room});
    }
    QStringList cancelCheckInCard(const QString &room) override
    {
        calls << QStringLiteral("cancel check-in %1").arg(room);
        return left({room});
    }
    QStringList changeRoomCard(const QString &guest, const QString &oldRoom, const QString &newRoom) override
    {
        calls << QStringLiteral("change %1 %2 %3").arg(guest, oldRoom, newRoom);
        return left({oldRoom, newRoom});
    }
    QStringList writeGuestCards(const QString &guest, const QStringList &rooms) override
    {
        calls << QStringLiteral("guest %1 %2").arg(guest, rooms.join(QLatin1Char(',')));
        return left(rooms);
    }

private:
    QStringList left(const QStringList &rooms) const
    {
        QStringList notDone;
        for (const QString &room : rooms) {
            if (refused.contains(room))
                notDone << room;
        }
        return notDone;
    }
};
