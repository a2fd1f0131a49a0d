/*
 * Ties each board's window name to a function that creates a new window whenever one is asked for.
 */
#include "frontdesk/boards/info_board.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/boards/w_room_info.h"
#include "frontdesk/boards/w_search_room_info.h"
#include "frontdesk/boards/w_search_room_info_e.h"
#include "platform/windows.h"

namespace frontdesk_boards {

void registerWindows()
{
    windows::registerWindow(names::w_search_room_info, [] { return new w_search_room_info; });
    windows::registerWindow(names::w_search_room_info_e, [] { return new w_search_room_info_e; });
    // Both information boards are one class, told apart by the edition, which is built when a
    // window is first created.
    windows::registerWindow(names::w_room_info, [] { return new w_room_info(info_board::chinese()); });
    windows::registerWindow(names::w_room_info_e, [] { return new w_room_info(info_board::english()); });
}

} // namespace frontdesk_boards
