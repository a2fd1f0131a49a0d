#include "platform/windows.h"
#include "settings/blacklist/names.h"

namespace settings_blacklist {

void registerWindows()
{
}

} // namespace settings_blacklist
