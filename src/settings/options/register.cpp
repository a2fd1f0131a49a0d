#include "platform/windows.h"
#include "settings/options/names.h"

namespace settings_options {

void registerWindows()
{
}

} // namespace settings_options
