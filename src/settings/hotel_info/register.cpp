/*
 * Makes the hotel details window known to the window registry under its name constant.
 */
#include "platform/windows.h"
#include "settings/hotel_info/names.h"
#include "settings/hotel_info/w_hotel_info.h"

namespace settings_hotel_info {

void registerWindows()
{
    windows::registerResponseWindow(names::w_hotel_info, [] { return new w_hotel_info; });
}

} // namespace settings_hotel_info
