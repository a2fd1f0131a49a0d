#pragma once

#include <QString>

// Profile strings of the program's ini files (log.ini, logls.ini, dbconfig.ini, vestral.ini).
// A relative file name lies in the program folder. Sections and keys compare without regard to
// case. Files are read as UTF-8, or as GBK where the bytes are not valid UTF-8, and written as
// UTF-8, readable by their owner only (they may hold passwords).
namespace ini {

// The value, trimmed; `defaultValue` when the file, section or key is missing.
QString profileString(const QString &file, const QString &section, const QString &key,
                      const QString &defaultValue = {});
// Writes the value, keeping the rest of the file: 1 done, -1 failed.
int setProfileString(const QString &file, const QString &section, const QString &key, const QString &value);

} // namespace ini
