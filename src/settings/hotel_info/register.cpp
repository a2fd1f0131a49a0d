#include "platform/windows.h"
#include "settings/hotel_info/names.h"

namespace settings_hotel_info {

void registerWindows()
{
}

} // namespace settings_hotel_info
