#pragma once

#include <QString>

// Qt's own texts (the Yes / No / OK of message boxes, the buttons of file and print dialogs) in
// the program's language, from the catalogues of the Qt installation.
namespace qt_translations {

// Installs the catalogue of `language` (the switch g_v: "c" Chinese, anything else English),
// replacing the one installed before. False, with a warning on the console, when the catalogue
// is not installed: Qt's texts then stay English.
bool install(const QString &language);

// Where the catalogues are looked for.
QString folder();

} // namespace qt_translations
