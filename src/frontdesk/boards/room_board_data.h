#pragma once

#include "platform/money.h"
#include "platform/transaction.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// What the room boards read and write, without widgets: the room list under the three filters,
// the per-state counts and the occupancy rate, the poll of the newest check-in and check-out,
// the release of cleaned rooms, the reads behind a click on a room and the stay edits of the
// detail pane. Every board (the status board, the room information board and their English
// copies) and every window that frees cleaned rooms uses these.
namespace room_board {

// Codes of 当前状态 that a board shows. Any other code (6, 8, negative, none) is neither listed
// nor counted.
enum State : int {
    Vacant = 0,
    Occupied = 1,
    Dirty = 2,
    Held = 3,
    OutOfOrder = 4,
    PartlyOccupied = 5,
    HouseUse = 7,
};
bool isShownState(int state);
// The state word of the list ("空闲", "入住", ...); empty for a state that is not shown.
QString stateWord(int state);

// Positions of the state pictures in a board's picture list: 1 to 7 the states in the order
// 0, 1, 2, 3, 4, 5, 7; 8 to 12 the reservation and hourly variants.
enum Picture : int {
    PictureVacant = 1,
    PictureOccupied = 2,
    PictureDirty = 3,
    PictureHeld = 4,
    PictureOutOfOrder = 5,
    PicturePartly = 6,
    PictureHouseUse = 7,
    PictureVacantReserved = 8,
    PictureOccupiedReserved = 9,
    PictureVacantHourly = 10,
    PictureOccupiedHourly = 11,
    PictureDirtyReserved = 12,
};
constexpr int kPictureCount = 12;
// The key a picture is known by ("e:\tavrinel\images\room_null.jpg"); empty for no such position.
QString pictureKey(int position);
// The legend marks of hourly stays and reservations.
QString hourlyMarkKey();
QString reservedMarkKey();
// The resource that holds the picture of a key (":/boards/room_null.png"); empty for an unknown key.
QString pictureResource(const QString &key);

// One room as the list shows it.
struct RoomEntry {
    QString name;
    QString type;
    QString floor;
    QString beds;
    int state = 0;
    std::optional<Money> price;  // none when the room's type has no row in 客房规格表
    bool reserved = false;       // a row of u_kfydb names the room (states 0, 1, 2 only)
    bool hourly = false;         // a stay of the room is priced by the hour (state 1 only)
};
// The picture of a room; without variants only the seven state pictures are used.
int pictureOf(const RoomEntry &room, bool variants);
// "￥" and the type's first price to the cent; "￥" alone when the price is unknown.
QString priceText(const std::optional<Money> &price);
// The six texts of a room's item: name, type, floor, state word, price, beds with "张". A
// caller building many items passes a cache of the price texts made so far.
QStringList itemTexts(const RoomEntry &room, QHash<qint64, QString> *priceTexts = nullptr);

// The conditions of the three filter lists; an empty one restricts nothing.
struct RoomFilter {
    std::optional<int> state;
    std::optional<QString> type;
    std::optional<QString> floor;
};
// The state code of a state list text (trimmed first); -1 for any other text.
int stateCode(const QString &itemText, const QHash<QString, int> &codes);
// A type or floor condition from a list text (trimmed first): none for the "all" text.
std::optional<QString> nameCondition(const QString &itemText, const QString &allText);

// The select of the room list with its bound values.
struct Query {
    QString sql;
    QVariantList binds;
};
Query roomQuery(const RoomFilter &filter, bool variants, bool reservationsTable);

// The rooms matching the filter in one read, with reservations (when the reservation table
// exists) and hourly stays when `variants`. None when the read failed (the transaction holds
// the database's text).
std::optional<QList<RoomEntry>> readRooms(Transaction &t, const RoomFilter &filter, bool variants,
                                          bool reservationsTable);
// Whether the reservation table of the reservations subsystem exists in this database.
bool hasReservationTable(Transaction &t);

// The number of rooms per state over the whole hotel, whatever the filters.
struct StateCounts {
    QMap<int, int> rooms;
    int of(int state) const { return rooms.value(state); }
    int occupancyRate() const;
};
std::optional<StateCounts> readCounts(Transaction &t);
// Occupied rooms out of the vacant, occupied and to-be-cleaned ones, in whole percent (halves
// up); 0 when there are none.
int occupancyRate(int vacant, int occupied, int dirty);

// The type and floor lists of the filters, in database order (floors trimmed). None when the
// read failed.
std::optional<QStringList> readTypes(Transaction &t);
std::optional<QStringList> readFloors(Transaction &t);

// The poll. A mark sums up the newest check-in and check-out: the newest 入住时间 and the
// number of current stays, the newest 退房时间 and the number of check-outs stamped with it,
// so that a second check-in or check-out within the same second changes the mark as well.
struct PollMark {
    QDateTime newestCheckIn;
    qint64 stays = 0;
    QDateTime newestCheckOut;
    qint64 checkOutsAtNewest = 0;
    bool operator==(const PollMark &) const = default;
};
std::optional<PollMark> readPollMark(Transaction &t);

// Remembers the mark of the last refresh; a tick asks whether it changed since.
class BoardPoll {
public:
    // Takes the current mark as seen (before a refresh reads the rooms).
    void remember(Transaction &t);
    // Reads the mark; true when it differs from the one remembered (a failed read is no change).
    bool changed(Transaction &t);
    const std::optional<PollMark> &mark() const { return m_mark; }

private:
    std::optional<PollMark> m_mark;
};

// The release of cleaned rooms: a room to be cleaned (state 2) whose latest check-out lies more
// than the waiting time before now becomes vacant (0), or partly occupied (5) while beds of it
// are still let. The time is measured on one clock, the server's, days included.
bool cleanedLongEnough(const QDateTime &lastCheckOut, const QDateTime &now, qint64 waitSeconds);
// `zkftime` as whole minutes; text that is not a whole number counts as 0.
int waitMinutes(const QString &zkftime);

struct ReleaseOutcome {
    QStringList vacant;  // rooms that became 0
    QStringList partly;  // rooms that became 5
};
// Frees the rooms due at `now` in one operation: each change is guarded on state 2, so a room
// another PC changed in between is left alone. A failure rolls everything back and is shown.
std::optional<ReleaseOutcome> releaseCleanedRooms(Transaction &t, const QDateTime &now, int waitMinutesValue);
// What a window runs when it opens: reads `ifzkf` and, when it is "1", `zkftime` from the
// per-PC settings and frees the rooms due by the server clock. A setting that cannot be read
// shows its message and returns false: the window then closes.
bool releaseAtOpening();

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
};
std::optional<Guest> readGuest(Transaction &t, const QString &room);

// Writes one edited column (`sfbm` or `入住说明`) of one stay and commits; a failure rolls back
// and shows the database's text under `errorTitle`.
bool storeStayColumn(Transaction &t, const QString &guest, const QString &room, const QString &column,
                     const QVariant &value, const QString &errorTitle);

} // namespace room_board
