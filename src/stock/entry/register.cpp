#include "platform/windows.h"

namespace stock_entry {

void registerWindows()
{
}

} // namespace stock_entry
