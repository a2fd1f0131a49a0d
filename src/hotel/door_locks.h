#pragma once

#include <QString>
#include <QStringList>

// The door-lock cards the front desk has written after it committed a change of stays. The
// front desk calls the functions below; they do nothing unless the switch g_mk (per-PC setting
// `mk`) is 1, so callers need not check it. The work goes to the current driver, which holds
// the card formats and talks to the operator (insert a card, retry); by default there is none
// and nothing happens. Each call answers the rooms whose card step was not done (the operator
// gave up, or the card could not be written): empty when every card was done, or when no card
// is written on this PC.
namespace door_locks {

class DoorLocks {
public:
    virtual ~DoorLocks() = default;
    // Cards for the rooms a guest has just checked into.
    virtual QStringList writeCheckInCards(const QString &guest, const QStringList &rooms) = 0;
    // A new card for a room whose stay was extended.
    virtual QStringList renewCard(const QString &guest, const QString &room) = 0;
    // The room's card made useless (the stay has ended or moved).
    virtual QStringList cancelCard(const QString &room) = 0;
    // The room's card made useless after its check-in was cancelled.
    virtual QStringList cancelCheckInCard(const QString &room) = 0;
    // The guest moved from `oldRoom` to `newRoom`: the old room's card blanked, a card for the
    // new room written.
    virtual QStringList changeRoomCard(const QString &guest, const QString &oldRoom, const QString &newRoom) = 0;
    // The guest's cards of these rooms written again for his stays as now stored (after they
    // changed how they are priced).
    virtual QStringList writeGuestCards(const QString &guest, const QStringList &rooms) = 0;
};

// Installs `driver` (not owned; it must outlive its use); nullptr installs the one that does
// nothing.
void setDriver(DoorLocks *driver);
DoorLocks &driver();

// Whether cards are written on this PC (g_mk is 1).
bool enabled();

QStringList writeCheckInCards(const QString &guest, const QStringList &rooms);
QStringList renewCard(const QString &guest, const QString &room);
QStringList cancelCard(const QString &room);
QStringList cancelCheckInCard(const QString &room);
QStringList changeRoomCard(const QString &guest, const QString &oldRoom, const QString &newRoom);
QStringList writeGuestCards(const QString &guest, const QStringList &rooms);

// What a card step does to the card: writes one, or makes it useless.
enum class CardStep { Write, Cancel };

// After the operation's commit, the operator is told the rooms a card call left: without their
// card (Write), or with a card that still opens (Cancel). Nothing when there are none.
inline const QString kRoomsLeftTitle = QStringLiteral("提示");
inline const QString kNotWritten = QStringLiteral("【%1】房卡未写成功，请重新写卡!");
inline const QString kNotCancelled = QStringLiteral("【%1】房卡未销成功，该卡仍能开门，请重新销卡!");
void tellRoomsLeft(const QStringList &rooms, CardStep step);

} // namespace door_locks
