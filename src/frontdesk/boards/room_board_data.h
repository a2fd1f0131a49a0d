#pragma once

#include "hotel/room_state.h"
#include "platform/money.h"
#include "platform/transaction.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <functional>
#include <optional>

class FailureReporter;
class Operation;

// What the room boards read and write, without widgets: the room list under the three filters,
// the per-state counts and the occupancy rate, the poll mark of the newest check-in and
// check-out, the release of cleaned rooms, the reads behind a click on a room and the stay
// edits of the detail pane. Every board (the status board, the room information board and their
// English copies) and every window that frees cleaned rooms uses these.
namespace room_board {

// Positions of the state pictures in a board's picture list: 1 to 7 the states in the order
// of room_state::kAll; 8 to 12 the reservation and hourly variants.
enum Picture : int {
    PictureVacant = 1,
    PictureOccupied = 2,
    PictureToClean = 3,
    PictureHeld = 4,
    PictureOutOfOrder = 5,
    PicturePartly = 6,
    PictureHouseUse = 7,
    PictureVacantReserved = 8,
    PictureOccupiedReserved = 9,
    PictureVacantHourly = 10,
    PictureOccupiedHourly = 11,
    PictureToCleanReserved = 12,
};
constexpr int kPictureCount = 12;
// The key a picture is known by ("e:\tavrinel\images\room_null.jpg"); empty for no such position.
QString pictureKey(int position);
// The legend marks of hourly stays and reservations.
QString hourlyMarkKey();
QString reservedMarkKey();
// The resource that holds the picture of a key (":/frontdesk/boards/room_null.png"); empty for
// an unknown key.
QString pictureResource(const QString &key);

// One room as the list shows it.
struct RoomEntry {
    QString name;
    QString type;
    QString floor;
    QString beds;
    int state = room_state::Vacant;
    std::optional<Money> price;  // none when the room's type has no row in 客房规格表
    bool reserved = false;       // a row of u_kfydb names the room (vacant, occupied, to be cleaned only)
    bool hourly = false;         // a stay of the room is priced by the hour (occupied only)
    bool operator==(const RoomEntry &) const = default;
};

// The conditions of the three filter lists; an empty one restricts nothing.
struct RoomFilter {
    std::optional<int> state;
    std::optional<QString> type;
    std::optional<QString> floor;
    bool operator==(const RoomFilter &) const = default;
};

// The rooms of a known state matching the filter in one read, with reservations and hourly
// stays when `variants`. None when the read failed (the transaction holds the database's text).
std::optional<QList<RoomEntry>> readRooms(Transaction &t, const RoomFilter &filter, bool variants);
// A room as the read gives it: the texts are seen where the row holds them, valid only while
// the room is being taken.
struct RoomRead {
    QStringView name;
    QStringView type;
    QStringView floor;
    QStringView beds;
    int state = room_state::Vacant;
    std::optional<Money> price;
    bool reserved = false;
    bool hourly = false;
    static RoomRead of(const RoomEntry &room);  // seeing the entry's texts
    RoomEntry entry() const;                    // with texts of its own
};
// The same read handing each room to `take` as it comes. False when the read failed (also when
// the database gave a type's price after rooms, which then lack it; the transaction then holds
// no text); the rooms taken until then are not all of them. With `mark`, the mark the poll compares
// (readChangeMark()) as of the rooms read, in the same reads; none when it could not be read.
struct PollMark;
bool readRoomsEach(Transaction &t, const RoomFilter &filter, bool variants, const std::function<void(const RoomRead &)> &take,
                   std::optional<PollMark> *mark = nullptr);

// The number of rooms per known state over the whole hotel, whatever the filters.
struct StateCounts {
    QMap<int, int> rooms;
    int of(int state) const { return rooms.value(state); }
    int occupancyRate() const;
};
std::optional<StateCounts> readCounts(Transaction &t);
// The same counted over rooms already read: those of every known state when read unfiltered.
StateCounts countsOf(const QList<RoomEntry> &rooms);
// Occupied rooms out of the vacant, occupied and to-be-cleaned ones, in whole percent (halves
// up); 0 when there are none.
int occupancyRate(int vacant, int occupied, int toClean);

// The type and floor lists of the filters, in database order (floors trimmed). None when the
// read failed.
std::optional<QStringList> readTypes(Transaction &t);
std::optional<QStringList> readFloors(Transaction &t);

// The poll mark sums up the newest check-in and check-out: the newest 入住时间 and the number
// of current stays, the newest 退房时间 and the number of check-outs stamped with it, so that a
// second check-in or check-out within the same second changes the mark as well. None when the
// read failed.
struct PollMark {
    QDateTime newestCheckIn;
    qint64 stays = 0;
    QDateTime newestCheckOut;
    qint64 checkOutsAtNewest = 0;
    qint64 changes = 0;  // the count of changes, in a mark of readChangeMark()
    bool operator==(const PollMark &) const = default;
};
std::optional<PollMark> readPollMark(Transaction &t);
// The mark a board's poll compares, which changes with every committed change a board shows.
// On SQLite and PostgreSQL it holds only the count of those changes that triggers keep
// (系统设置表.房态变更次数, one row read): of the rooms, their types' prices, the stays, the
// check-outs and the reservations. Other servers keep no count: there it is readPollMark().
std::optional<PollMark> readChangeMark(Transaction &t);

// The release of cleaned rooms: a room to be cleaned whose latest check-out lies more than the
// waiting time before now becomes vacant, or partly occupied while beds of it are still let.
// The time is measured on one clock, the server's, days included.
bool cleanedLongEnough(const QDateTime &lastCheckOut, const QDateTime &now, qint64 waitSeconds);
// `zkftime` as whole minutes; text that is not a whole number counts as 0.
int waitMinutes(const QString &zkftime);

struct ReleaseOutcome {
    QStringList vacant;  // rooms that became vacant
    QStringList partly;  // rooms that became partly occupied
};
inline const QString kReleaseFailed = QStringLiteral("打扫房转空房出错！");
// Step: frees the rooms due at `now` in the running operation. Each change is guarded on the
// room still waiting to be cleaned, so a room another PC changed in between is left alone.
// None when a statement failed (the operation has rolled back and reported kReleaseFailed).
std::optional<ReleaseOutcome> releaseCleanedRooms(Operation &op, const QDateTime &now, int waitMinutesValue);
// Action, run by a window as it opens: reads `ifzkf` and, when it is "1", `zkftime` from the
// per-PC settings and frees the rooms due by the server clock in one committed operation.
// A setting that cannot be read is reported (title "出错") and gives false: the window then
// closes. A failed release is reported and undone, and the window still opens (true).
// Failures go to `reporter`, message boxes when none is given.
bool releaseAtOpening(FailureReporter *reporter = nullptr);

// Reads behind a click on a room.
// 当前状态 of the room as text ("0", "1", ...); empty when there is no row or no value.
QString stateText(Transaction &t, const QString &room);
struct RoomNote {
    std::optional<int> state;  // none when the state is null
    QString note;              // 说明
};
// None when the room is not found or the read failed.
std::optional<RoomNote> readRoomNote(Transaction &t, const QString &room);
// The guest handed over by a right click on an occupied room: the stay checked in first.
struct Guest {
    QString number;
    QString name;
    bool operator==(const Guest &) const = default;
};
std::optional<Guest> readGuest(Transaction &t, const QString &room);

// Whether housekeeping has allowed the room's check-out: the room has stays and every one of
// them carries ystf_flag "1" (a shared room counts as allowed only when all its guests are).
// False when the read failed.
bool checkOutAllowed(Transaction &t, const QString &room);

// An edit of the detail pane: one column of the stay of `guest` in `room`.
struct StayEdit {
    QString guest;
    QString room;
    QString column;  // "sfbm" or "入住说明"
    QVariant value;
    bool operator==(const StayEdit &) const = default;
};
// Step: writes the edited column of that stay. Any column but the two is refused: nothing is
// written and nothing reported. A failure reports the database's own text.
bool storeStayColumn(Operation &op, const StayEdit &edit);
// Action, an edit of the detail pane: the write in one committed operation; a failure is
// reported under `errorTitle` (to `reporter`, a message box when none) and leaves nothing.
bool storeDetailEdit(Transaction &t, const StayEdit &edit, const QString &errorTitle,
                     FailureReporter *reporter = nullptr);

} // namespace room_board
