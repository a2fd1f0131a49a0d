#include "platform/windows.h"
#include "charges/items/names.h"

namespace charges_items {

void registerWindows()
{
}

} // namespace charges_items
