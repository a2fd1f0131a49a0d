/*
 * Registers the same finder class under two window names, so that the name used to open it decides
 * between Chinese and English texts.
 */
#include "frontdesk/guest_finder/names.h"
#include "frontdesk/guest_finder/w_select_user.h"
#include "platform/windows.h"

namespace frontdesk_guest_finder {

void registerWindows()
{
    windows::registerResponseWindow(names::w_select_user, [] { return new w_select_user(guest_finder::Language::Chinese); });
    windows::registerResponseWindow(names::w_select_user_e,
                                    [] { return new w_select_user(guest_finder::Language::English); });
}

} // namespace frontdesk_guest_finder
