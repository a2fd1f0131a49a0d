#include "locks/door_cards/window_door_locks.h"

#include "locks/door_cards/card_window_parm.h"
#include "locks/door_cards/lock_kinds.h"
#include "platform/messagebox.h"
#include "platform/windows.h"

namespace door_cards {
namespace {

// The windows of the hotel's lock kind; nullptr after the message when the setting names none.
const KindWindows *kindWindows(CardStep step = CardStep::Write)
{
    QString failure;
    if (const std::optional<LockKind> kind = lockKind(&failure, step))
        return &windowsOf(*kind);
    msg::messageBox(QStringLiteral("错误"), failure, msg::Icon::StopSign);
    return nullptr;
}

// Opens the card window with the parameter and waits for it; the rooms it left without a card.
QStringList run(const char *window, const CardWindowParm &parm)
{
    windows::openByNameWithParm(QString::fromLatin1(window), toParmText(parm));
    // A card window always answers "guest|rooms left"; one closed without an answer (Esc, the
    // program ending) did not say its cards were written, so every room counts as left.
    const QString answer = message().stringParm;
    return answer.contains(QLatin1Char('|')) ? fromParmText(answer).rooms : fromParmText(toParmText(parm)).rooms;
}

QStringList renew(const KindWindows &kind, const QString &guest, const QStringList &rooms)
{
    if (!kind.renewsOneRoom)
        return run(kind.renewal, {guest, rooms});
    QStringList left;
    for (const QString &room : rooms)
        left << run(kind.renewal, {guest, {room}});
    return left;
}

} // namespace

QStringList WindowDoorLocks::left(const QStringList &rooms)
{
    m_roomsLeft = rooms;
    return rooms;
}

QStringList WindowDoorLocks::writeCheckInCards(const QString &guest, const QStringList &rooms)
{
    const KindWindows *kind = kindWindows();
    return left(kind ? run(kind->checkIn, {guest, rooms}) : rooms);
}

QStringList WindowDoorLocks::renewCard(const QString &guest, const QString &room)
{
    const KindWindows *kind = kindWindows();
    return left(kind ? renew(*kind, guest, {room}) : QStringList{room});
}

QStringList WindowDoorLocks::cancelCard(const QString &room)
{
    const KindWindows *kind = kindWindows(CardStep::Cancel);
    return left(kind ? run(kind->cancel, {QString(), {room}}) : QStringList{room});
}

QStringList WindowDoorLocks::cancelCheckInCard(const QString &room)
{
    return cancelCard(room);
}

QStringList WindowDoorLocks::changeRoomCard(const QString &guest, const QString &oldRoom, const QString &newRoom)
{
    const KindWindows *kind = kindWindows();
    if (!kind)
        return left({oldRoom, newRoom});
    if (kind->roomChange)
        return left(run(kind->roomChange, {guest, {oldRoom, newRoom}}));
    // The old card first: the guest's card then opens the new room only. Without it, no new one.
    if (!run(kind->cancel, {QString(), {oldRoom}}).isEmpty())
        return left({oldRoom, newRoom});
    return left(renew(*kind, guest, {newRoom}));
}

QStringList WindowDoorLocks::writeGuestCards(const QString &guest, const QStringList &rooms)
{
    const KindWindows *kind = kindWindows();
    return left(kind ? renew(*kind, guest, rooms) : rooms);
}

WindowDoorLocks &windowDoorLocks()
{
    static WindowDoorLocks locks;
    return locks;
}

} // namespace door_cards
