#pragma once

#include <QString>

// Starting this program when the user logs on. On Windows the string value "Moskel" under
// HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run holds the program's path;
// elsewhere the autostart entry "Moskel.desktop" of the XDG configuration folder
// ($XDG_CONFIG_HOME/autostart) starts it.
namespace autostart {

inline const QString kName = QStringLiteral("Moskel");

// Registers the program (replacing an earlier registration): true when done.
bool enable();
// Removes the registration: true when there was one and it is gone.
bool disable();

// The command that starts the program: its own path, quoted.
QString command();
// The XDG autostart entry (not used on Windows), and its text for the program `program`.
QString entryPath();
QString desktopEntry(const QString &program);

} // namespace autostart
