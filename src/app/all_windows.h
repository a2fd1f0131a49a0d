#pragma once

// Registers every window of the program by name: the frame's dialogs, the login window and each
// subsystem's windows (the subsystem list is generated from src/CMakeLists.txt).
void registerAllWindows();
