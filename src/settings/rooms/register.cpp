/*
 * Registers the room set-up windows under the shared name constants, each with a captureless
 * lambda that returns a newly allocated window at every call.
 */
#include "platform/windows.h"
#include "settings/rooms/names.h"
#include "settings/rooms/w_room_add.h"
#include "settings/rooms/w_room_chg.h"
#include "settings/rooms/w_room_del.h"

namespace settings_rooms {

void registerWindows()
{
    windows::registerResponseWindow(names::w_room_add, [] { return new w_room_add; });
    windows::registerResponseWindow(names::w_room_del, [] { return new w_room_del; });
    windows::registerResponseWindow(names::w_room_chg, [] { return new w_room_chg; });
}

} // namespace settings_rooms
