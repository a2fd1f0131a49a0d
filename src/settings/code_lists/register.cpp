#include "platform/windows.h"
#include "settings/code_lists/names.h"

namespace settings_code_lists {

void registerWindows()
{
}

} // namespace settings_code_lists
