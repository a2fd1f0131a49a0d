/*
 * Registers the cash point chooser as a response window and the cashier as an ordinary one, each
 * with a function that creates it.
 */
#include "frontdesk/charge_entry/names.h"
#include "frontdesk/charge_entry/w_krxf.h"
#include "frontdesk/charge_entry/w_xzsyd.h"
#include "platform/windows.h"

namespace frontdesk_charge_entry {

void registerWindows()
{
    windows::registerResponseWindow(names::w_xzsyd, [] { return new w_xzsyd; });
    windows::registerWindow(names::w_krxf, [] { return new w_krxf; });
}

} // namespace frontdesk_charge_entry
