/*
 * Registers the call list as an ordinary window and its chooser as a response window, each with a
 * factory making a new instance.
 */
#include "frontdesk/wake_up_calls/names.h"
#include "frontdesk/wake_up_calls/w_krhx.h"
#include "frontdesk/wake_up_calls/w_xzhx.h"
#include "platform/windows.h"

namespace frontdesk_wake_up_calls {

void registerWindows()
{
    windows::registerWindow(QString::fromLatin1(names::w_krhx), [] { return new w_krhx(); });
    windows::registerResponseWindow(QString::fromLatin1(names::w_xzhx), [] { return new w_xzhx(); });
}

} // namespace frontdesk_wake_up_calls
