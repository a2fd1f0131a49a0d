#include "platform/windows.h"
#include "charges/rules/names.h"

namespace charges_rules {

void registerWindows()
{
}

} // namespace charges_rules
