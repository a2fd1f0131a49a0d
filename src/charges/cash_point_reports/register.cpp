#include "platform/windows.h"

namespace charges_cash_point_reports {

void registerWindows()
{
}

} // namespace charges_cash_point_reports
