#pragma once

#include <QString>

// Per-PC settings under the settings root (`regkey`); every caller passes the section `dirt`.
inline const QString kSettingsRoot = QStringLiteral("HKEY_CURRENT_USER\\Software\\ORVA\\VESTRAL\\");
inline const QString kSettingsSection = QStringLiteral("SYSTEM\\");
// This PC's front-desk terminal name (`jdzd`), and the skin file (`Skin_filePath`).
inline const QString kTerminalKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\tessune");
inline const QString kTerminalValue = QStringLiteral("jdzd");
inline const QString kSkinKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Dazi\\diri");
inline const QString kSkinValue = QStringLiteral("Skin_filePath");

// Reads value `name` of the key settings root + `section` into `value`: 1 when read; -1 when
// missing or unreadable, and then `value` keeps what the caller put in it.
int f_get_file(const QString &section, const QString &name, QString &value);
// Writes value `name` under settings root + `section`, creating the key: 1 done, -1 failed.
int f_set_file(const QString &section, const QString &name, const QString &value);

// The setting under the usual section, or `fallback` when it is not set.
QString settingOr(const QString &name, const QString &fallback);
// Machine-scope values of this PC.
QString terminalName();
int setTerminalName(const QString &name);
