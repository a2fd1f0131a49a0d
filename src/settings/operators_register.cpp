/*
 * Registers three operator account windows by name, each with a lambda that creates a new window
 * object every time it is called.
 */
#include "settings/settings_windows.h"
#include "settings/w_manager_add.h"
#include "settings/w_manager_del.h"
#include "settings/w_manager_info.h"

void registerOperatorWindows()
{
    windows::registerResponseWindow(QStringLiteral("w_manager_add"), [] { return new w_manager_add; });
    windows::registerResponseWindow(QStringLiteral("w_manager_del"), [] { return new w_manager_del; });
    windows::registerResponseWindow(QStringLiteral("w_manager_info"), [] { return new w_manager_info; });
}
