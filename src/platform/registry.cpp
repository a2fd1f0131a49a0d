#include "platform/registry.h"

#include <QDir>
#include <QFileInfo>
#include <memory>
#include <QSettings>
#include <QStandardPaths>

namespace registry {
namespace {

QString &folderSetting()
{
    static QString folder = [] {
        const QString fromEnvironment = qEnvironmentVariable("HOTEL_SETTINGS_DIR");
        if (!fromEnvironment.isEmpty())
            return fromEnvironment;
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/ORVA/VESTRAL");
    }();
    return folder;
}

struct Location {
    QString file;   // INI file of the hive, or the native key on Windows
    QString group;  // key path below the hive
    bool valid = false;
};

Location locate(const QString &key)
{
    QString path = key;
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    const qsizetype split = path.indexOf(QLatin1Char('\\'));
    const QString hive = (split < 0 ? path : path.left(split)).toUpper();
    const QString rest = split < 0 ? QString() : path.mid(split + 1);
    Location location;
#ifdef Q_OS_WIN
    if (hive == QLatin1String("HKEY_CURRENT_USER") || hive == QLatin1String("HKEY_LOCAL_MACHINE")) {
        location.file = hive + QLatin1Char('\\') + rest;
        location.valid = true;
    }
#else
    QString fileName;
    if (hive == QLatin1String("HKEY_CURRENT_USER"))
        fileName = QStringLiteral("user.ini");
    else if (hive == QLatin1String("HKEY_LOCAL_MACHINE"))
        fileName = QStringLiteral("machine.ini");
    if (!fileName.isEmpty()) {
        location.file = QDir(folderSetting()).filePath(fileName);
        location.group = rest.toLower().replace(QLatin1Char('\\'), QLatin1Char('/'));
        location.valid = true;
    }
#endif
    return location;
}

QString normalisedName(const QString &valueName)
{
#ifdef Q_OS_WIN
    return valueName;
#else
    return valueName.toLower();
#endif
}

std::unique_ptr<QSettings> open(const Location &location)
{
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(location.file, QSettings::NativeFormat);
#else
    QDir().mkpath(QFileInfo(location.file).absolutePath());
    auto settings = std::make_unique<QSettings>(location.file, QSettings::IniFormat);
    if (!location.group.isEmpty())
        settings->beginGroup(location.group);
    return settings;
#endif
}

} // namespace

int get(const QString &key, const QString &valueName, QString &value)
{
    const Location location = locate(key);
    if (!location.valid)
        return -1;
    auto settings = open(location);
    const QString name = normalisedName(valueName);
    if (settings->status() != QSettings::NoError || !settings->contains(name))
        return -1;
    value = settings->value(name).toString();
    return 1;
}

int set(const QString &key, const QString &valueName, const QString &value)
{
    const Location location = locate(key);
    if (!location.valid)
        return -1;
    auto settings = open(location);
    settings->setValue(normalisedName(valueName), value);
    settings->sync();
    return settings->status() == QSettings::NoError ? 1 : -1;
}

int remove(const QString &key, const QString &valueName)
{
    const Location location = locate(key);
    if (!location.valid)
        return -1;
    auto settings = open(location);
    settings->remove(normalisedName(valueName));
    settings->sync();
    return settings->status() == QSettings::NoError ? 1 : -1;
}

QString storageFolder()
{
    return folderSetting();
}

void setStorageFolder(const QString &folder)
{
    folderSetting() = folder;
}

} // namespace registry
