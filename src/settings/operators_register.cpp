#include "settings/settings_windows.h"

void registerOperatorWindows() {}
