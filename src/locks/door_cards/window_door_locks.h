#pragma once

#include "hotel/door_locks.h"

// The front desk's door-lock calls carried out by the card windows of the hotel's lock kind
// (lock_kinds.h), each opened by name with its card parameter and waited for. Installed at
// start-up by this folder's registerWindows(). A lock setting naming no lock kind is reported
// and leaves every room of the call without a card.
namespace door_cards {

class WindowDoorLocks final : public door_locks::DoorLocks {
public:
    QStringList writeCheckInCards(const QString &guest, const QStringList &rooms) override;
    QStringList renewCard(const QString &guest, const QString &room) override;
    QStringList cancelCard(const QString &room) override;
    QStringList cancelCheckInCard(const QString &room) override;
    QStringList changeRoomCard(const QString &guest, const QString &oldRoom, const QString &newRoom) override;
    QStringList writeGuestCards(const QString &guest, const QStringList &rooms) override;

    // What the last call answered.
    const QStringList &roomsLeft() const { return m_roomsLeft; }

private:
    QStringList left(const QStringList &rooms);

    QStringList m_roomsLeft;
};

WindowDoorLocks &windowDoorLocks();

} // namespace door_cards
