#include "frontdesk/boards/names.h"
#include "frontdesk/boards/w_search_room_info.h"
#include "platform/windows.h"

namespace frontdesk_boards {

void registerWindows()
{
    windows::registerWindow(names::w_search_room_info, [] { return new w_search_room_info; });
}

} // namespace frontdesk_boards
