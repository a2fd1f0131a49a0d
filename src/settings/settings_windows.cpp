#include "settings/settings_windows.h"

void registerSettingsWindows()
{
    registerRoomSetupWindows();
    registerRightsWindows();
}
