#include "app/all_windows.h"

#include "app/maintenance_link.h"
#include "app/names.h"
#include "app/w_login.h"
#include "platform/windows.h"
#include "shell/shell_windows.h"

void registerSubsystemWindows();  // generated

void registerAllWindows()
{
    registerShellWindows();
    windows::registerWindow(names::w_login, [] { return new w_login; });
    registerSubsystemWindows();
    // The maintenance windows reach the connection through the link.
    installMaintenanceLink();
}
