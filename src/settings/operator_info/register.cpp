#include "platform/windows.h"
#include "settings/operator_info/names.h"
#include "settings/operator_info/w_computer.h"
#include "settings/operator_info/w_login_info.h"
#include "settings/operator_info/w_manager_chgpwd.h"

namespace settings_operator_info {

void registerWindows()
{
    windows::registerResponseWindow(names::w_login_info, [] { return new w_login_info; });
    windows::registerResponseWindow(names::w_manager_chgpwd, [] { return new w_manager_chgpwd; });
    // The calculator opens beside the frame and is raised when it is open already.
    windows::registerWindow(names::w_computer, [] { return new w_computer; });
}

} // namespace settings_operator_info
