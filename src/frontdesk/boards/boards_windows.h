#pragma once

// Registers the room boards by name.
void registerBoardWindows();
