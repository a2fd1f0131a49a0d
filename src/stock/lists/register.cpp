#include "platform/windows.h"

namespace stock_lists {

void registerWindows()
{
}

} // namespace stock_lists
