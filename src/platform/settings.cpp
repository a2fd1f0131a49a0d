/*
 * Keeps per-PC values in the registry; root and section are joined as they stand, so a section
 * brings its own closing backslash.
 */
#include "platform/settings.h"

#include "platform/registry.h"

int f_get_file(const QString &section, const QString &name, QString &value)
{
    return registry::get(kSettingsRoot + section, name, value);
}

int f_set_file(const QString &section, const QString &name, const QString &value)
{
    return registry::set(kSettingsRoot + section, name, value);
}

QString settingOr(const QString &name, const QString &fallback)
{
    // Preset because a failed read leaves it untouched, which is why the result code is ignored.
    QString value = fallback;
    f_get_file(kSettingsSection, name, value);
    return value;
}

QString terminalName()
{
    QString value;
    registry::get(kTerminalKey, kTerminalValue, value);
    return value;
}

int setTerminalName(const QString &name)
{
    return registry::set(kTerminalKey, kTerminalValue, name);
}
