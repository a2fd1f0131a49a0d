#include "frontdesk/boards/boards_windows.h"

void registerBoardWindows() {}
