#include "locks/door_cards/window_door_locks.h"

#include "locks/door_cards/card_window_parm.h"
#include "locks/door_cards/names.h"
#include "platform/windows.h"

namespace door_cards {

void WindowDoorLocks::writeCheckInCards(const QString &guest, const QStringList &rooms)
{
    run(names::w_mkxt_kf_adl, toParmText({guest, rooms}));
}

void WindowDoorLocks::renewCard(const QString &guest, const QString &room)
{
    run(names::w_mkxt_yf_adl, toParmText({guest, {room}}));
}

void WindowDoorLocks::cancelCard(const QString &room)
{
    run(names::w_mkxt_tf_adl, toParmText({QString(), {room}}));
}

void WindowDoorLocks::cancelCheckInCard(const QString &room)
{
    run(names::w_mkxt_tf, toParmText({QString(), {room}}));
}

void WindowDoorLocks::changeRoomCard(const QString &guest, const QString &oldRoom, const QString &newRoom)
{
    run(names::w_mkxt_hf_adl, toParmText({guest, {oldRoom, newRoom}}));
}

void WindowDoorLocks::writeGuestCards(const QString &guest)
{
    run(names::w_mk, guest.trimmed());  // the guest number alone: every room of his
}

void WindowDoorLocks::run(const char *window, const QString &parm)
{
    m_roomsLeft.clear();
    windows::openByNameWithParm(QString::fromLatin1(window), parm);
    // A card window always answers "guest|rooms left"; one closed without an answer (Esc, the
    // program ending) did not say its cards were written, so every room counts as left.
    const QString answer = message().stringParm;
    m_roomsLeft = answer.contains(QLatin1Char('|')) ? fromParmText(answer).rooms : fromParmText(parm).rooms;
}

WindowDoorLocks &windowDoorLocks()
{
    static WindowDoorLocks locks;
    return locks;
}

} // namespace door_cards
