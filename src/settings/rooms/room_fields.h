#pragma once

#include "settings/rooms/rooms_data.h"

#include <QString>
#include <variant>

// The checks of the room fields of the add and edit windows, without widgets: what the user left
// in the fields goes in, the room to write or the first problem comes out.
namespace rooms {

// The fields as they stand, untrimmed.
struct TypedRoom {
    QString name;  // the add window only
    QString type;
    QString stateText;
    QString floor;
    QString beds;
    QString phone;
    QString note;
    QString hourlyRule;
};

// Why the fields cannot be saved: a box to show and the field that takes the cursor.
struct FieldProblem {
    enum class Field { None, Name, Type, Beds };
    QString title;
    QString text;
    Field focus = Field::None;
};

inline const QString kOccupiedOnAdd = QStringLiteral("新增房间状态不能为入住房，入住房只有经过正常的业务操作才能修改！");
inline const QString kOccupiedOnEdit = QStringLiteral("修改房间状态不能为入住房，入住房只有经过正常的业务操作才能修改！");
inline const QString kNewRoomFieldsEmpty = QStringLiteral("房号，类型，状态，楼层皆不能为空！");
inline const QString kEditFieldsEmpty = QStringLiteral("类型，状态，楼层，床位皆不能为空！");
inline const QString kBedsOutOfRange = QStringLiteral("床位数只能在1到100之间！");

// A new room: never occupied (提示); number, type and floor given (错误, cursor on the number);
// beds blank (one bed) or 1 to 100 (错误, cursor on the beds). An unknown state text adds a
// vacant room.
std::variant<NewRoom, FieldProblem> checkNewRoom(const TypedRoom &typed);

// An edit: never occupied (提示); type, a known state, floor and at least one bed given (提示,
// cursor on the type); at most 100 beds (提示, cursor on the beds). The hourly rule is taken
// as it stands.
std::variant<RoomEdit, FieldProblem> checkRoomEdit(const TypedRoom &typed);

} // namespace rooms
