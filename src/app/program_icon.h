#pragma once

#include <QIcon>

// The program's own icon (a hotel front on a blue tile), drawn at 16, 32, 48 and 256 pixels.
namespace program_icon {

QIcon icon();
// Makes it the icon of every window of the program (title bars, task bar).
void install();

} // namespace program_icon
