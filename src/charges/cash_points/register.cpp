/*
 * Registers the cash point settings window under its name, with a factory that creates it.
 */
#include "platform/windows.h"
#include "charges/cash_points/names.h"
#include "charges/cash_points/w_sysz.h"

namespace charges_cash_points {

void registerWindows()
{
    windows::registerWindow(names::w_sysz, [] { return new w_sysz; });
}

} // namespace charges_cash_points
