#include "platform/windows.h"

namespace stock_queries {

void registerWindows()
{
}

} // namespace stock_queries
