#include "frontdesk/check_out/names.h"
#include "frontdesk/check_out/w_trans_leave.h"
#include "platform/windows.h"

namespace frontdesk_check_out {

// The confirmation dialog is opened through check_out::confirm, not by name.
void registerWindows()
{
    windows::registerWindow(names::w_trans_leave, [] { return new w_trans_leave(check_out::Language::Chinese); });
    windows::registerWindow(names::w_trans_leave_e, [] { return new w_trans_leave(check_out::Language::English); });
}

} // namespace frontdesk_check_out
