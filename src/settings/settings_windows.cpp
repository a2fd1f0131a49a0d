/*
 * Runs the room, operator and rights registrations from one call.
 */
#include "settings/settings_windows.h"

void registerSettingsWindows()
{
    registerRoomSetupWindows();
    registerOperatorWindows();
    registerRightsWindows();
}
