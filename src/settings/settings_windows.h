#pragma once

// Registers the set-up windows by name (rooms, operators, right levels, ...).
void registerSettingsWindows();

void registerRoomSetupWindows();
void registerOperatorWindows();
void registerRightsWindows();
