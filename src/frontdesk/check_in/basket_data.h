#pragma once

#include "platform/dw_definition.h"
#include "platform/money.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class FailureReporter;
class Operation;
class Transaction;

// The check-in basket (入住临时表): the rooms chosen for a guest (krbh) before the check-in is
// completed, one row per room; the reservation window keeps its basket there too, its lines
// marked (yd '1'), so that a check-in and a reservation of the same guest, on one PC or two,
// each read, complete and empty their own lines alone. A room in any basket, of any guest on any
// PC, is left out of every free-room list, so a room goes into a basket only while it is in none
// (and, for a check-in, can still take a guest). Adding, removing and emptying are each an
// operation of their own, committed at once.
namespace basket {

// Whose lines: a check-in's or a reservation's. Besides being in no basket, a check-in takes only
// a room that can take a guest now (vacant or partly let); a reservation any room of the hotel,
// whatever its state (the reserved days decide when the reservation is completed).
enum class Admission { CheckIn, Reservation };

// One basket row.
struct Entry {
    QString room;   // 房间名称
    QString type;   // 规格名称
    int days = 1;   // 预住天数 (hours when priced by the hour)
    Money price;    // 预定价格: the whole planned stay
    int discount = 100;  // 折扣: percent paid
    QString note;   // 说明
    int beds = 1;   // 使用床位数
    QString pricing = QStringLiteral("1");  // 记价方式: "1" by the day, "0" by the hour
    QString guest;  // krbh
    bool operator==(const Entry &) const = default;
};

// A guest's basket: the rows with a room name, ordered by room, and the sum of their prices.
struct Contents {
    QList<Entry> entries;
    Money total;
    QString guestName;  // 姓名 of the guest's account, read with the rows (empty without a row)
    int count() const { return int(entries.size()); }
};
// The guest's lines of that admission. None when the read failed (t holds the database's text).
std::optional<Contents> read(Transaction &t, const QString &guest, Admission admission = Admission::CheckIn);

// What the basket operations report.
inline const QString kAddTitle = QStringLiteral("提示");
QString inBasketText(const QString &room);     // the room is in a basket already (this guest's or another's)
QString notLettableText(const QString &room);  // the room is no longer vacant or partly let
QString unknownRoomText(const QString &room);  // no such room (客房信息表)
inline const QString kAddFailed = QStringLiteral("添加房间出错!");
inline const QString kRemoveFailed = QStringLiteral("删除房间出错!");

// --- steps -------------------------------------------------------------------------------------

// Holds the room's row (客房信息表) for the caller's operation whatever its state: the update
// changes nothing, but another PC holding the same room waits until this operation ends and then
// sees what it wrote. A room that is not there fails with unknownRoomText, a failed statement
// with `failText` and the database's text.
bool holdRoom(Operation &op, const QString &room, const QString &failText);
// Inserts the row, marked as a line of that admission, while its room is admitted and stands in
// no basket; the room's row is held first, so two PCs adding the same room at once cannot both
// succeed. A refused room fails the operation with inBasketText, notLettableText (check-in) or
// unknownRoomText (reservation).
bool insert(Operation &op, const Entry &entry, Admission admission = Admission::CheckIn);
// Inserts the rows with the outcome insert() gives them one after the other, with one hold of
// their rooms and one guarded insert for up to 100 of them: the first row insert() would refuse (a room
// that is held twice is in a basket already) fails the operation with its text.
bool insertAll(Operation &op, const QList<Entry> &entries, Admission admission = Admission::CheckIn);
// Removes the guest's line of that admission, room and type (nothing when there is none).
bool remove(Operation &op, const QString &guest, const QString &room, const QString &type,
            Admission admission = Admission::CheckIn);
// Removes every line of that admission of the guest; the lines of the other one stay.
bool removeAll(Operation &op, const QString &guest, Admission admission = Admission::CheckIn);

// --- actions (each one operation, committed; failures go to `reporter`, a message box by default)

bool addRoom(const Entry &entry, FailureReporter *reporter = nullptr, Admission admission = Admission::CheckIn);
bool removeRoom(const QString &guest, const QString &room, const QString &type, FailureReporter *reporter = nullptr,
                Admission admission = Admission::CheckIn);
bool emptyBasket(const QString &guest, FailureReporter *reporter = nullptr, Admission admission = Admission::CheckIn);

// --- the free-room list ------------------------------------------------------------------------

// A room the basket takes: in no basket and, for a check-in, vacant or partly let.
struct FreeRoom {
    QString room;     // 房间名称 as `room`
    QString type;     // 规格名称 as `type`
    int beds = 0;     // 床位数 as `bed` (0 when the room has none)
    QString pricing;  // 客房信息表.记价方式 as `jjfs`: "1" by the day, "2" by the hour
};

struct Query {
    QString sql;
    QVariantList binds;
};
// The select of the free-room list (columns room, type, bed, jjfs): the rooms the admission takes
// that stand in no basket, narrowed to one room type (bound) when one is given; by room.
Query freeRoomQuery(const std::optional<QString> &type = std::nullopt, Admission admission = Admission::CheckIn);
// None when the read failed.
std::optional<QList<FreeRoom>> readFreeRooms(Transaction &t, const std::optional<QString> &type = std::nullopt,
                                             Admission admission = Admission::CheckIn);

// --- the lists of the windows that fill a basket (check-in, reservation) ------------------------

// The heading of a column, by its name.
using Headings = std::function<QString(const QString &column)>;
// The free rooms: room, type, bed (jjfs carried), filled from readFreeRooms.
dw::Definition freeRoomList(const QString &object, const Headings &heading);
// The basket: room, type, yudate, jjfs, qws, yuprice, zhe, text (krbh carried), filled from read.
dw::Definition basketList(const QString &object, const Headings &heading);

} // namespace basket
