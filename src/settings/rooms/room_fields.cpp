/*
 * Turns the raw text of the room fields into a NewRoom or a RoomEdit, or into the first problem
 * met, without touching the database. The tests run in a fixed order, and that order decides which
 * message the user sees when several fields are wrong.
 */
#include "settings/rooms/room_fields.h"

#include "platform/text.h"

namespace rooms {
namespace {

const QString kError = QStringLiteral("错误");
const QString kPrompt = QStringLiteral("提示");

} // namespace

std::variant<NewRoom, FieldProblem> checkNewRoom(const TypedRoom &typed)
{
    NewRoom room;
    room.name = text::trimSpaces(typed.name);
    room.type = text::trimSpaces(typed.type);
    room.hourlyRule = text::trimSpaces(typed.hourlyRule);
    room.state = room_state::fromName(text::trimSpaces(typed.stateText)).value_or(room_state::Vacant);
    // Tested before the empty fields, so an occupied state with a blank room number gets the
    // message about the state.
    if (room.state == room_state::Occupied)
        return FieldProblem{kPrompt, kOccupiedOnAdd, FieldProblem::Field::None};
    room.floor = text::trimSpaces(typed.floor);
    room.phone = text::trimSpaces(typed.phone);
    room.note = text::trimSpaces(typed.note);
    if (room.name.isEmpty() || room.type.isEmpty() || room.floor.isEmpty())
        return FieldProblem{kError, kNewRoomFieldsEmpty, FieldProblem::Field::Name};
    // Blank beds count as one bed (the field refills itself when left empty).
    const QString beds = text::trimSpaces(typed.beds);
    // Starts true because blank beds skip toInt; "abc" sets it to false, while "101" stays numeric
    // and fails the upper limit.
    bool numeric = true;
    room.beds = beds.isEmpty() ? 1 : beds.toInt(&numeric);
    if (!numeric || room.beds < kMinBeds || room.beds > kMaxBeds)
        return FieldProblem{kError, kBedsOutOfRange, FieldProblem::Field::Beds};
    return room;
}

std::variant<RoomEdit, FieldProblem> checkRoomEdit(const TypedRoom &typed)
{
    const std::optional<room_state::State> state = room_state::fromName(text::trimSpaces(typed.stateText));
    // An empty optional never equals Occupied, so an unknown state text passes here and is caught
    // by the !state test, which must come before *state is read.
    if (state == room_state::Occupied)
        return FieldProblem{kPrompt, kOccupiedOnEdit, FieldProblem::Field::None};
    RoomEdit edit;
    edit.type = text::trimSpaces(typed.type);
    edit.floor = text::trimSpaces(typed.floor);
    // Blank or not a number counts as no bed.
    edit.beds = text::trimSpaces(typed.beds).toInt();
    edit.phone = text::trimSpaces(typed.phone);
    edit.note = text::trimSpaces(typed.note);
    edit.hourlyRule = typed.hourlyRule;
    // Beds of "", "abc" and "0" all arrive as 0 and stop here; "101" goes on to the next test.
    if (edit.type.isEmpty() || !state || edit.floor.isEmpty() || edit.beds < kMinBeds)
        return FieldProblem{kPrompt, kEditFieldsEmpty, FieldProblem::Field::Type};
    if (edit.beds > kMaxBeds)
        return FieldProblem{kPrompt, kBedsOutOfRange, FieldProblem::Field::Beds};
    edit.state = *state;
    return edit;
}

} // namespace rooms
