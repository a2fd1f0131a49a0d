#include "finance/shift/names.h"
#include "platform/windows.h"

namespace finance_shift {

void registerWindows()
{
}

} // namespace finance_shift
