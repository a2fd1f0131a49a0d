#include "platform/windows.h"

namespace settings_database {

void registerWindows()
{
}

} // namespace settings_database
