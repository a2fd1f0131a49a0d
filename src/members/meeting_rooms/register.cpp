#include "platform/windows.h"

namespace members_meeting_rooms {

void registerWindows()
{
}

} // namespace members_meeting_rooms
