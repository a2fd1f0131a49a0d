#include "platform/windows.h"
#include "charges/members/names.h"

namespace charges_members {

void registerWindows()
{
}

} // namespace charges_members
