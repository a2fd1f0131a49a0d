/*
 * Registers two response windows by name, each with a lambda that allocates a new window whenever
 * it is called.
 */
#include "settings/settings_windows.h"

#include "platform/windows.h"
#include "settings/w_manager_photo.h"
#include "settings/w_manager_power.h"

void registerRightsWindows()
{
    windows::registerResponseWindow(QStringLiteral("w_manager_power"), [] { return new w_manager_power; });
    windows::registerResponseWindow(QStringLiteral("w_manager_photo"), [] { return new w_manager_photo; });
}
