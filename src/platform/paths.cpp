#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace paths {
namespace {
QString &folder()
{
    static QString value = QDir::currentPath();
    return value;
}
} // namespace

QString programFolder()
{
    return folder();
}

void setProgramFolder(const QString &value)
{
    folder() = QDir(value).absolutePath();
}

QString inProgramFolder(const QString &name)
{
    if (QFileInfo(name).isAbsolute())
        return name;
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir(folder()).filePath(relative);
}

bool restrictToOwner(const QString &file)
{
    return QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace paths
