#pragma once

#include <QString>
#include <array>
#include <initializer_list>
#include <optional>

// 当前状态 of a room in 客房信息表, with the SQL conditions and texts that go with the codes.
// Every window that reads or changes a room's state uses these, never the bare numbers.
namespace room_state {

enum State : int {
    Vacant = 0,          // 空闲房
    Occupied = 1,        // 入住房
    ToClean = 2,         // 打扫房: a guest left, the room waits for cleaning
    Held = 3,            // 预留房
    OutOfOrder = 4,      // 维修房
    PartlyOccupied = 5,  // 未满房: some beds let
    HouseUse = 7,        // 自用房
};

// Every state a room can be in, in the order lists show them.
inline constexpr std::array<State, 7> kAll{Vacant, Occupied, ToClean, Held, OutOfOrder, PartlyOccupied, HouseUse};

constexpr bool isKnown(int state)
{
    for (State s : kAll) {
        if (s == state)
            return true;
    }
    return false;
}

// A stay holds the room (all or some of its beds are let).
constexpr bool heldByStay(int state)
{
    return state == Occupied || state == PartlyOccupied;
}

// A guest can be put into the room.
constexpr bool lettable(int state)
{
    return state == Vacant || state == PartlyOccupied;
}

// SQL conditions on a state column (当前状态 unless another name or alias is given).
QString heldByStaySql(const QString &column = QStringLiteral("当前状态"));     // column IN (1, 5)
QString notHeldByStaySql(const QString &column = QStringLiteral("当前状态"));  // column NOT IN (1, 5)
QString knownSql(const QString &column = QStringLiteral("当前状态"));          // column IN (0, 1, 2, 3, 4, 5, 7)
QString lettableSql(const QString &column = QStringLiteral("当前状态"));       // column IN (0, 5)
QString inSql(const QString &column, std::initializer_list<State> states);   // column IN (the states)

// The state's name as the set-up windows list it ("空闲房", ..., "自用房"); empty for an unknown code.
QString name(int state);
// The short word of the boards ("空闲", ..., "自用"); empty for an unknown code.
QString word(int state);
// The code of a name; none for any other text.
std::optional<State> fromName(const QString &text);

// The state as the text a board hands to its pop-up menu ("0", "1", ...), and back: none for
// an empty or unknown text.
QString codeText(int state);
std::optional<State> fromCodeText(const QString &text);

} // namespace room_state
