/*
 * Registers the blacklist window under its name, with a function that creates a new one.
 */
#include "platform/windows.h"
#include "settings/blacklist/names.h"
#include "settings/blacklist/w_blacklist.h"

namespace settings_blacklist {

void registerWindows()
{
    windows::registerWindow(names::w_blacklist, [] { return new w_blacklist; });
}

} // namespace settings_blacklist
