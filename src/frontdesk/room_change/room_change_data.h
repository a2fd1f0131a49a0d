#pragma once

#include "hotel/stay_history.h"
#include "platform/row.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class Transaction;

// What the room-change windows read: the guest's rooms (lb_1), the vacant rooms (lb_2) and the
// stay to move. Reads only; a failed read gives an empty list or none with t.sqlcode -1.
namespace room_change {

struct GuestRoom {
    QString room;      // 房间名称
    int bedsUsed = 0;  // 床位使用数
    QString type;      // 规格名称 of the room; empty when it has none
};

struct VacantRoom {
    QString room;   // 房间名称
    QString type;   // 规格名称; empty when it has none
    int beds = 0;   // 床位数
};

struct StayToMove {
    stay_history::StayCopy stay;  // the stay row as stored
    QString privacy;              // sfbm
    QString roomType;             // 规格名称 of its room; empty when none
    bool roomTypeKnown = false;   // the room has a type (not null)
    QString stayType;             // 客人信息表.客人类型 of the guest, trimmed
    QString category;             // 客人信息表.客人类别, trimmed
    QVariant auditMark;           // ys_flag as stored (null kept): the moved stay keeps it
    QVariant releaseMark;         // ystf_flag as stored (null kept): the moved stay keeps it
};

// The guest's current stays, by room name.
QList<GuestRoom> guestRooms(Transaction &t, const QString &guest);
// The rooms in state 0, by room name.
QList<VacantRoom> vacantRooms(Transaction &t);
// The guest's stay in `room` (names compared without surrounding blanks); none when there is
// none or the read failed.
std::optional<StayToMove> stayToMove(Transaction &t, const QString &guest, const QString &room);
// What a room change reads with the stay: the room it moves to, the guest's deposit rows and
// charges there.
struct ReadWithStay {
    QString newType;            // 规格名称 of the new room, trimmed; empty when none
    bool newTypeKnown = false;  // the new room has a row and a type (not null)
    int newBeds = 0;            // 床位数 of the new room; 0 when it has no row
    bool severalRoomDeposits = false;  // a deposit row of the guest names several rooms ("101;102")
    bool openChargesThere = false;     // the guest has an open 附加费用表 row (结账 0) in the new room
};

// The same with the room's row (its 规格名称) and the guest's account row (客人类型, 客人类别)
// read by the caller already, none where there is none: the stay row is read, and in the same
// statement what `with` holds for a move to `newRoom` (left as it is when there is no stay).
std::optional<StayToMove> stayToMove(Transaction &t, const QString &guest, const QString &room, const std::optional<Row> &roomRow,
                                     const std::optional<Row> &accountRow, const QString &newRoom, ReadWithStay &with);

// Whether a move from `fromRoom` to `toRoom` changes the room type: both rooms have a type and
// the types differ (a room without a type moves as the same type). None when a read failed.
std::optional<bool> changesType(Transaction &t, const QString &fromRoom, const QString &toRoom);

} // namespace room_change
