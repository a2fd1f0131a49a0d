#pragma once

#include <QFont>
#include <QStringList>

// The one font the windows write in, whatever other fonts this PC has. The designs' sizes were
// fitted to a Chinese face at 9 points; left to the system, a face name such as "Arial" turns
// into whichever Latin font happens to be installed and texts no longer fit.
namespace ui {

inline constexpr char kUiFontFamily[] = "Noto Sans CJK SC";
inline constexpr int kUiFontPoints = 9;

// The face names the windows and layouts ask for; each stands for the UI font.
QStringList designFaces();

// The UI font at the designs' size, fully hinted. A control's font set by face and size takes
// the hinting from its holder, so every control measures and draws in the same widths.
QFont uiFont();

// The width in pixels of a whole date and time ("yyyy-MM-dd hh:mm:ss") written in `font`: the
// least a field showing one needs.
int dateTimeWidth(const QFont &font);

// Makes the UI font the application's font and what every design face stands for. Called once
// at start, before any window is built (the program's start and every test's).
void useUiFont();

} // namespace ui
