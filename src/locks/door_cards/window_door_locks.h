#pragma once

#include "hotel/door_locks.h"

// The front desk's door-lock calls carried out by the IC-card windows, each opened by name with
// its card parameter and waited for: check-in cards by w_mkxt_kf_adl, a renewed card by
// w_mkxt_yf_adl, a cancelled card by w_mkxt_tf_adl, the card of a cancelled check-in by
// w_mkxt_tf, a room change by w_mkxt_hf_adl, a guest's cards on the encoder by w_mk. Installed
// at start-up by this folder's registerWindows().
namespace door_cards {

class WindowDoorLocks final : public door_locks::DoorLocks {
public:
    void writeCheckInCards(const QString &guest, const QStringList &rooms) override;
    void renewCard(const QString &guest, const QString &room) override;
    void cancelCard(const QString &room) override;
    void cancelCheckInCard(const QString &room) override;
    void changeRoomCard(const QString &guest, const QString &oldRoom, const QString &newRoom) override;
    void writeGuestCards(const QString &guest) override;

    // The rooms whose card step the last call did not do (the clerk gave up, or the card could
    // not be written); empty when it did them all. A room listed here can get its guest card
    // again through renewCard.
    const QStringList &roomsLeft() const { return m_roomsLeft; }

private:
    void run(const char *window, const QString &parm);

    QStringList m_roomsLeft;
};

WindowDoorLocks &windowDoorLocks();

} // namespace door_cards
