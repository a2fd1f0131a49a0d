#include "shell/shell_windows.h"

#include "platform/windows.h"
#include "shell/w_about.h"
#include "shell/w_help_hotkey.h"
#include "shell/w_jmsz.h"
#include "shell/w_lock.h"

void registerShellWindows()
{
    windows::registerResponseWindow(QStringLiteral("w_lock"), [] { return new w_lock; });
    windows::registerResponseWindow(QStringLiteral("w_jmsz"), [] { return new w_jmsz; });
    windows::registerResponseWindow(QStringLiteral("w_about"), [] { return new w_about; });
    windows::registerWindow(QStringLiteral("w_help_hotkey"), [] { return new w_help_hotkey; });
}
