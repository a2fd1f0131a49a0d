#include "shell/shell_windows.h"

#include "platform/windows.h"
#include "shell/w_about.h"
#include "shell/w_computer.h"
#include "shell/w_help_hotkey.h"
#include "shell/w_jmsz.h"
#include "shell/w_lock.h"
#include "shell/w_login_info.h"
#include "shell/w_manager_chgpwd.h"

void registerShellWindows()
{
    windows::registerResponseWindow(QStringLiteral("w_lock"), [] { return new w_lock; });
    windows::registerResponseWindow(QStringLiteral("w_jmsz"), [] { return new w_jmsz; });
    windows::registerResponseWindow(QStringLiteral("w_about"), [] { return new w_about; });
    windows::registerWindow(QStringLiteral("w_help_hotkey"), [] { return new w_help_hotkey; });
    windows::registerResponseWindow(QStringLiteral("w_login_info"), [] { return new w_login_info; });
    windows::registerResponseWindow(QStringLiteral("w_manager_chgpwd"), [] { return new w_manager_chgpwd; });
    // The calculator opens beside the frame and is raised when it is open already.
    windows::registerWindow(QStringLiteral("w_computer"), [] { return new w_computer; });
}
