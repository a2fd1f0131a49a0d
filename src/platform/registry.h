#pragma once

#include <QString>

// The per-PC settings the program keeps in the Windows registry, addressed the same way
// ("HKEY_CURRENT_USER\Software\ORVA\VESTRAL\SYSTEM\", value "leavetopay"). On Windows this is
// the registry itself; elsewhere two INI files (current user, local machine) in the settings
// folder, with key paths and value names compared without regard to case, as the registry does.
namespace registry {

// 1 when read, -1 when the key or value is missing or unreadable; `value` then keeps what it held.
int get(const QString &key, const QString &valueName, QString &value);
// 1 when written (creating the key), -1 when it could not be written.
int set(const QString &key, const QString &valueName, const QString &value);
// 1 when the value is gone afterwards, -1 on failure.
int remove(const QString &key, const QString &valueName);

// Folder of the INI files (not used on Windows). Defaults to $HOTEL_SETTINGS_DIR, else the
// user's configuration folder; tests point it at a temporary folder.
QString storageFolder();
void setStorageFolder(const QString &folder);

} // namespace registry
