/*
 * Registers and unregisters the program for start at logon, through the registry Run key on
 * Windows and a desktop entry file elsewhere. Both branches take their name from kName, so enable
 * and disable meet on the same value or file; changing it would leave earlier registrations
 * behind. enable checks the program's path before anything is written.
 */
#include "platform/autostart.h"

#include "platform/file_replace.h"
#include "platform/registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace autostart {
namespace {

#ifdef Q_OS_WIN
const QString kRunKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
#endif

// A quoted argument of a desktop entry's Exec: '"', '`', '$' and '\' take a backslash, then the
// entry's string escapes double every backslash; '%' is written "%%".
QString execArgument(const QString &path)
{
    // The path /opt/a$b 50% comes out as "/opt/a\\$b 50%%", quotes included; a single backslash
    // becomes four.
    QString quoted;
    for (const QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            quoted += QStringLiteral("\\\\") + c;
        else if (c == QLatin1Char('\\'))
            quoted += QStringLiteral("\\\\\\\\");
        else if (c == QLatin1Char('%'))
            quoted += QStringLiteral("%%");
        else
            quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool hasControlCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

} // namespace

// The quotes keep a path with spaces, such as one under Program Files, from being split at the
// first space.
QString command()
{
    return QLatin1Char('"') + QDir::toNativeSeparators(QCoreApplication::applicationFilePath()) + QLatin1Char('"');
}

QString entryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart/")
           + kName + QStringLiteral(".desktop");
}

QString desktopEntry(const QString &program)
{
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=") + kName + QStringLiteral("\nExec=")
           + execArgument(program) + QStringLiteral("\nX-GNOME-Autostart-enabled=true\n");
}

bool enable()
{
    const QString program = QCoreApplication::applicationFilePath();
    // A line break in the path would end the command.
    if (program.isEmpty() || hasControlCharacter(program))
        return false;
#ifdef Q_OS_WIN
    return registry::set(kRunKey, kName, command()) == 1;
#else
    const QString entry = entryPath();
    // mkpath also succeeds when the folder is there already, so only a real failure stops here.
    if (!QDir().mkpath(QFileInfo(entry).absolutePath()))
        return false;
    return files::replaceWithBytes(entry, desktopEntry(program).toUtf8());
#endif
}

bool disable()
{
#ifdef Q_OS_WIN
    QString value;
    // Read only to learn whether a registration exists; the value itself is not compared.
    if (registry::get(kRunKey, kName, value) != 1)
        return false;
    return registry::remove(kRunKey, kName) == 1;
#else
    const QFileInfo entry(entryPath());
    // exists() follows links, so a link whose target is gone is seen only by isSymLink(); remove()
    // then deletes the link, not a target.
    if (!entry.exists() && !entry.isSymLink())
        return false;
    return QFile::remove(entry.filePath());
#endif
}

} // namespace autostart
