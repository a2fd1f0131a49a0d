#include "platform/windows.h"

namespace stock_goods {

void registerWindows()
{
}

} // namespace stock_goods
