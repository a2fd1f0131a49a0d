#include "settings/database/backup_files.h"

#include "platform/clock.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace backup_files {

QString fileName(const QDateTime &serverTime, int number)
{
    return serverTime.toString(QStringLiteral("yyyyMMddHHmmss")) + QString::number(number) + QStringLiteral(".MKB");
}

int randomNumber()
{
    return int(QRandomGenerator::global()->bounded(1, 100));
}

QString cleanFolder(const QString &folder)
{
    QString cleaned = folder.trimmed();
    if (cleaned.endsWith(QLatin1Char('\\')) || cleaned.endsWith(QLatin1Char('/')))
        cleaned.chop(1);
    return cleaned;
}

QString join(const QString &folder, const QString &name)
{
    return QDir::toNativeSeparators(folder) + QDir::separator() + name;
}

QString defaultFolder()
{
    return QDir::toNativeSeparators(paths::inProgramFolder(QStringLiteral("Backup")));
}

QString newBackupPath(const QString &folder, const QString &extension)
{
    QString name = fileName(f_getdate(), randomNumber());
    name.replace(QStringLiteral(".MKB"), extension);
    return join(folder, name);
}

QString pendingFile(const QString &target, QString *reason)
{
    const QString pending = target + QStringLiteral(".pending");
    QFile::remove(pending);
    QFile empty(pending);
    if (!empty.open(QIODevice::WriteOnly)) {
        *reason = empty.errorString();
        return QString();
    }
    empty.close();
    paths::restrictToOwner(pending);
    return pending;
}

Result finishPending(const QString &pending, const QString &target, bool written, const QString &reason)
{
    Result result;
    result.reason = reason;
    if (written && QFile::exists(target) && !QFile::remove(target)) {
        written = false;
        result.reason = QStringLiteral("不能替换同名的文件 %1").arg(target);
    }
    if (written && !QFile::rename(pending, target)) {
        written = false;
        result.reason = QStringLiteral("不能写入备份文件 %1").arg(target);
    }
    if (!written) {
        QFile::remove(pending);
        return result;
    }
    result.ok = true;
    result.reason.clear();
    result.file = target;
    return result;
}

bool ensureFolder(const QString &folder, QString *reason)
{
    const bool isDefault = QDir::cleanPath(QDir::fromNativeSeparators(folder)) == QDir::cleanPath(QDir::fromNativeSeparators(defaultFolder()));
    const bool existed = QFileInfo(folder).isDir();
    if (!existed && !QDir().mkpath(folder)) {
        if (reason)
            *reason = QStringLiteral("不能建立备份目录 %1").arg(folder);
        return false;
    }
    if ((!existed || isDefault)
        && !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        if (reason)
            *reason = QStringLiteral("不能设置备份目录 %1 的权限").arg(folder);
        return false;
    }
    return true;
}

} // namespace backup_files
