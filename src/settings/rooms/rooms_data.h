#pragma once

#include "hotel/room_state.h"
#include "platform/dw_definition.h"
#include "platform/money.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class Operation;
class Transaction;

// The rooms, room types and floors as the room set-up windows read and write them
// (客房信息表, 客房规格表, 房间楼层表), without widgets.
namespace rooms {

// The hourly-room rules (zdfjf), compared exactly by check-in and check-out.
inline const QString kHourlyRolling = QStringLiteral("按小时滚动");
inline const QString kHourlyBaseFee = QStringLiteral("按基本费收取");
inline const QString kNoHourly = QStringLiteral("不开设钟点房");
// In the order the sorted drop-downs show them.
QStringList hourlyRules();

// The state drop-down (room_state::name of each state) of a new room (no 未满房) and of an
// edited room (all seven).
QStringList newRoomStateTexts();
QStringList editStateTexts();
// The 0-based item of editStateTexts() showing `state`; unknown codes show 空闲房 (item 0).
int editStateItem(int state);

// Beds a room may have, as the set-up fields enter them.
constexpr int kMinBeds = 1;
constexpr int kMaxBeds = 100;

// Input limits in GBK bytes.
constexpr int kRoomNameBytes = 20;
constexpr int kTypeNameBytes = 50;
constexpr int kFloorNameBytes = 20;

// The lists of the three windows; an occupied room's number cell is pink.
QColor occupiedCellColour();
const dw::Definition &dw_room_add();
const dw::Definition &dw_room_del();
const dw::Definition &dw_room_chg();

// The price types in use (系统设置表 row 2) and their names (rows 3 to 10), as the room
// set-up window reads them when it opens. `errorBoxes` is how many "读入出错" boxes the reads
// call for: one for rows 2 to 7 together, one each for rows 8, 9 and 10.
struct PriceTypes {
    int typenum = 0;
    std::array<QString, 8> names;
    int errorBoxes = 0;
};
PriceTypes readPriceTypes(Transaction &t);

// A name list read row by row; `complete` is false when a read failed part way.
struct NameList {
    QStringList names;
    bool complete = true;
};
inline const QString kTypeListFailed = QStringLiteral("类别列表从数据库中读取错误！");
inline const QString kFloorListFailed = QStringLiteral("楼层列表从数据库中读取错误！");
// 规格名称 of every room type, trimmed, in the database's order.
NameList readTypeNames(Transaction &t);
// 楼层名称 of every floor in the database's order, trimmed or as stored.
NameList readFloorNames(Transaction &t, bool trimmed);

// Rooms of a type or on a floor, and how many of them are occupied (room_state::Occupied only);
// a count that could not be read is none.
struct RoomCounts {
    std::optional<qint64> total;
    std::optional<qint64> occupied;
    bool ok() const { return total && occupied; }
};
RoomCounts countRoomsOfType(Transaction &t, const QString &type);
RoomCounts countRoomsOnFloor(Transaction &t, const QString &floor);

// 价格一 .. 价格八 of a room type.
using Prices = std::array<Money, 8>;
// None when the type has no row or the read failed.
std::optional<Prices> readTypePrices(Transaction &t, const QString &type);

// Changes. Each is a step on the caller's Operation (insertRoom, updateRoom, ...: it writes and
// tests every statement, and a failure rolls the operation back and reports its message; it
// never commits) and an action named for what the user does (addRoom, saveRoom, ...) that runs
// the step in an operation of its own on db::sqlca() and commits. Failures show in a message box.

// What became of a change that depends on rows another PC may have changed meanwhile.
enum class Outcome {
    Done,
    // The room is no longer as it was read (or a stay holds it, or it is gone): nothing written.
    Changed,
    // The room type or floor chosen has been deleted meanwhile: nothing written.
    TypeOrFloorGone,
    Failed,
};
inline const QString kRoomChanged =
    QStringLiteral("该房间已被其他操作改变（如已有客人入住），列表已刷新，请重新选择房间！");
inline const QString kTypeOrFloorGone = QStringLiteral("所选房间类型或楼层已被删除，请重新选择！");

struct NewRoom {
    QString name;
    QString type;
    QString floor;
    int state = room_state::Vacant;
    int beds = 1;
    QString phone;
    QString note;
    QString hourlyRule;
};
inline const QString kAddRoomFailed = QStringLiteral("添加房间入错\n可能是因为所添加的房号已经存在！");
// Adds the room only while its type and floor exist (checked in the insert itself).
Outcome insertRoom(Operation &op, const NewRoom &room);
Outcome addRoom(const NewRoom &room);

inline const QString kAddTypeFailed = QStringLiteral("新增类别错误\n可能是因为新增的类型名已经存在！");
inline const QString kChangeTypeFailed = QStringLiteral("修改类型资料出错！");
inline const QString kDeleteTypeFailed = QStringLiteral("从数据库中删除客房类别出错\n可能是因为已有客房使用该类别！");
bool insertRoomType(Operation &op, const QString &name, const Prices &prices);
bool addRoomType(const QString &name, const Prices &prices);
// Fails when the type is gone.
bool updateTypePrices(Operation &op, const QString &type, const Prices &prices);
bool changeTypePrices(const QString &type, const Prices &prices);
// Refused while any room names the type.
bool removeRoomType(Operation &op, const QString &type);
bool deleteRoomType(const QString &type);

inline const QString kAddFloorFailed = QStringLiteral("添加新楼层出错！\n原因可能因为该楼层名已经存在！");
inline const QString kDeleteFloorFailed = QStringLiteral("删除楼层出错！\n原因可能因为该楼层名已经被部分房间所使用！");
bool insertFloor(Operation &op, const QString &name);
bool addFloor(const QString &name);
// Refused while any room names the floor.
bool removeFloor(Operation &op, const QString &floor);
bool deleteFloor(const QString &floor);

// One room as the edit window read it: the values as stored, a null text read as empty and a
// null bed count as 0.
struct RoomRecord {
    QString name;
    QString type;
    int state = room_state::Vacant;
    QString floor;
    int beds = 0;
    QString phone;
    QString note;
    QString hourlyRule;
};
// The room with this number and type; none when it has no such row or the read failed.
std::optional<RoomRecord> readRoom(Transaction &t, const QString &name, const QString &type);
std::optional<int> readRoomState(Transaction &t, const QString &name, const QString &type);

struct RoomEdit {
    QString type;
    QString floor;
    int state = room_state::Vacant;
    int beds = 1;
    QString phone;
    QString note;
    QString hourlyRule;
};
inline const QString kEditRoomFailed = QStringLiteral("修改房间出错\n请重试或与系统管理员联系！");
inline const QString kEditedRoomChanged = QStringLiteral("修改房间出错\n") + kRoomChanged;
// Writes the edit over the room only while every column still holds what `asRead` holds, no
// stay holds it, and the edit's type and floor exist: two PCs editing one room never silently
// undo each other's change (the second save is refused and its window re-reads the room).
Outcome updateRoom(Operation &op, const RoomRecord &asRead, const RoomEdit &edit);
Outcome saveRoom(const RoomRecord &asRead, const RoomEdit &edit);

QString deleteRoomFailed(const QString &name);
// Deletes the room only while it is still in `pickedState` and no stay holds it.
Outcome removeRoom(Operation &op, const QString &name, const QString &type, int pickedState);
Outcome deleteRoom(const QString &name, const QString &type, int pickedState);

} // namespace rooms
