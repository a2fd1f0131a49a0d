#pragma once

#include "platform/dw_definition.h"
#include "platform/money.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class Transaction;

// The rooms, room types and floors as the room set-up windows read and write them
// (客房信息表, 客房规格表, 房间楼层表), without widgets.
namespace rooms {

// 当前状态 of a room.
enum State : int {
    Vacant = 0,          // 空闲房
    Occupied = 1,        // 入住房
    ToClean = 2,         // 打扫房
    Held = 3,            // 预留房
    OutOfOrder = 4,      // 维修房
    PartlyOccupied = 5,  // 未满房
    HouseUse = 7,        // 自用房
};

// A stay holds the room: it is neither edited nor deleted by the set-up windows.
constexpr bool heldByStay(int state) { return state == Occupied || state == PartlyOccupied; }

// The hourly-room rules (zdfjf), compared exactly by check-in and check-out.
inline const QString kHourlyRolling = QStringLiteral("按小时滚动");
inline const QString kHourlyBaseFee = QStringLiteral("按基本费收取");
inline const QString kNoHourly = QStringLiteral("不开设钟点房");
// In the order the sorted drop-downs show them.
QStringList hourlyRules();

// The state drop-down of a new room (no 未满房) and of an edited room (all seven).
QStringList newRoomStateTexts();
QStringList editStateTexts();
// The code of a state text; none for any other text.
std::optional<int> stateOfText(const QString &text);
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
// 规格名称 of every room type, trimmed, in the database's order.
NameList readTypeNames(Transaction &t);
// 楼层名称 of every floor in the database's order, trimmed or as stored.
NameList readFloorNames(Transaction &t, bool trimmed);

// Rooms of a type or on a floor, and how many of them are occupied (state 1); a count that
// could not be read is none.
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

// Each change below is one operation: committed, or rolled back with its message shown.

struct NewRoom {
    QString name;
    QString type;
    QString floor;
    int state = Vacant;
    int beds = 1;
    QString phone;
    QString note;
    QString hourlyRule;
};
inline const QString kAddRoomFailed = QStringLiteral("添加房间入错\n可能是因为所添加的房号已经存在！");
bool addRoom(Transaction &t, const NewRoom &room);

inline const QString kAddTypeFailed = QStringLiteral("新增类别错误\n可能是因为新增的类型名已经存在！");
inline const QString kChangeTypeFailed = QStringLiteral("修改类型资料出错！");
inline const QString kDeleteTypeFailed = QStringLiteral("从数据库中删除客房类别出错\n可能是因为已有客房使用该类别！");
bool addRoomType(Transaction &t, const QString &name, const Prices &prices);
bool changeTypePrices(Transaction &t, const QString &type, const Prices &prices);
// Refused while any room names the type.
bool deleteRoomType(Transaction &t, const QString &type);

inline const QString kAddFloorFailed = QStringLiteral("添加新楼层出错！\n原因可能因为该楼层名已经存在！");
inline const QString kDeleteFloorFailed = QStringLiteral("删除楼层出错！\n原因可能因为该楼层名已经被部分房间所使用！");
bool addFloor(Transaction &t, const QString &name);
// Refused while any room names the floor.
bool deleteFloor(Transaction &t, const QString &floor);

// One room as the edit window shows it.
struct RoomRecord {
    int state = Vacant;
    QString floor;
    int beds = 0;
    QString phone;
    QString note;
    QString hourlyRule;
};
// The room with this number and type; none when it has no such row or the read failed.
std::optional<RoomRecord> readRoom(Transaction &t, const QString &name, const QString &type);
std::optional<int> readRoomState(Transaction &t, const QString &name, const QString &type);

// What became of a guarded change of one room.
enum class Outcome {
    Done,
    // The room is no longer in the state it was picked in (or a stay holds it): nothing written.
    Changed,
    Failed,
};
inline const QString kRoomChanged =
    QStringLiteral("该房间已被其他操作改变（如已有客人入住），列表已刷新，请重新选择房间！");

struct RoomEdit {
    QString type;
    QString floor;
    int state = Vacant;
    int beds = 1;
    QString phone;
    QString note;
    QString hourlyRule;
};
inline const QString kEditRoomFailed = QStringLiteral("修改房间出错\n请重试或与系统管理员联系！");
// Writes the room `name` of type `oldType` only while it is still in `pickedState` and no stay
// holds it.
Outcome saveRoom(Transaction &t, const QString &name, const QString &oldType, int pickedState, const RoomEdit &edit);

QString deleteRoomFailed(const QString &name);
// Deletes the room only while it is still in `pickedState` and no stay holds it.
Outcome deleteRoom(Transaction &t, const QString &name, const QString &type, int pickedState);

} // namespace rooms
