#pragma once

#include <QString>

// The program's look over the platform's style, for every window: a group box's frame line runs
// through the middle of its title behind a gap for it, as the designs draw it, so that a control at its designed place
// near the box's top stands inside the frame and clear of the title; a title gets the room it is
// written in (the platform sizes it by the ink of its characters, so one ending in a full-width
// bracket would lose it).
namespace ui {

// Makes it the application's style. Called once at start, before any window is built (the
// program's start and every test's), before useUiFont().
void useProgramStyle();

// The name of the platform's style under it, to make another of the same kind.
QString platformStyleName();

} // namespace ui
