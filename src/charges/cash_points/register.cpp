#include "platform/windows.h"
#include "charges/cash_points/names.h"

namespace charges_cash_points {

void registerWindows()
{
}

} // namespace charges_cash_points
