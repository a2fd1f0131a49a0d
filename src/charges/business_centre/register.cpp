#include "platform/windows.h"

namespace charges_business_centre {

void registerWindows()
{
}

} // namespace charges_business_centre
