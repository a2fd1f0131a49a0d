#include "shell/shell_windows.h"

#include "platform/windows.h"
#include "shell/names.h"
#include "shell/w_about.h"
#include "shell/w_help_hotkey.h"
#include "shell/w_jmsz.h"
#include "shell/w_lock.h"

void registerShellWindows()
{
    windows::registerResponseWindow(names::w_lock, [] { return new w_lock; });
    windows::registerResponseWindow(names::w_jmsz, [] { return new w_jmsz; });
    windows::registerResponseWindow(names::w_about, [] { return new w_about; });
    windows::registerWindow(names::w_help_hotkey, [] { return new w_help_hotkey; });
}
