#include "settings/database/backup_files.h"

#include "platform/clock.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#ifdef Q_OS_UNIX
#include <sys/file.h>
#endif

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

namespace {

const QString kPending = QStringLiteral(".pending");

} // namespace

QString newBackupPath(const QString &folder, const QString &extension)
{
    // Another PC's backup of the same second may hold a name, finished or still being written:
    // a few other numbers are drawn, then the second's numbers are tried in turn.
    const QDateTime now = f_getdate();
    const auto pathOf = [&](int number) {
        QString name = fileName(now, number);
        name.replace(QStringLiteral(".MKB"), extension);
        return join(folder, name);
    };
    const auto unused = [](const QString &path) { return !QFileInfo::exists(path) && !QFileInfo::exists(path + kPending); };
    const QString drawn = pathOf(randomNumber());
    if (unused(drawn))
        return drawn;
    for (int tries = 0; tries < 8; ++tries) {
        const QString path = pathOf(randomNumber());
        if (unused(path))
            return path;
    }
    for (int number = 1; number <= 99; ++number) {
        const QString path = pathOf(number);
        if (unused(path))
            return path;
    }
    return drawn;  // all 99 names of the second taken
}

namespace {
// The files the database writes beside a pending file while it is made.
const QStringList kJournals{QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};

void removeWithJournals(const QString &path)
{
    QFile::remove(path);
    for (const QString &journal : kJournals)
        QFile::remove(path + journal);
}

// Takes the file's lock without waiting; false when another process holds it. The lock ends
// when the file is closed, also when the process is killed.
bool holdExclusively(QFile &file)
{
#ifdef Q_OS_UNIX
    return ::flock(file.handle(), LOCK_EX | LOCK_NB) == 0;
#else
    // Elsewhere a file another process has open cannot be removed; this one is not kept open.
    file.close();
    return true;
#endif
}

// What stands in the way of writing into `folder` as it is now; empty when nothing is seen.
QString obstacle(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        return QStringLiteral("该目录不存在");
    if (!info.isDir())
        return QStringLiteral("这是一个文件，不是目录");
    if (!info.isWritable())
        return QStringLiteral("没有写入该目录的权限");
    return QString();
}

// Why `folder` could not be made: the first part of its path that exists is a file, or may not
// be written.
QString whyNotMade(const QString &folder)
{
    QFileInfo existing(folder);
    while (!existing.exists() && !existing.isRoot())
        existing = QFileInfo(existing.absolutePath());
    const QString where = QDir::toNativeSeparators(existing.absoluteFilePath());
    if (!existing.isDir())
        return QStringLiteral("%1 是一个文件，不是目录").arg(where);
    return QStringLiteral("没有在 %1 中建立目录的权限").arg(where);
}

QString folderOf(const QString &file)
{
    return QDir::toNativeSeparators(QFileInfo(file).absolutePath());
}

} // namespace

Pending pendingFile(const QString &target, QString *reason)
{
    const QString path = target + kPending;
    if (QFileInfo::exists(path)) {
        // Left by a backup that ended half way, or being written by another PC's.
        QFile left(path);
        if (!left.open(QIODevice::ReadOnly) || !holdExclusively(left)) {
            *reason = cannotWrite(folderOf(target));
            return {};
        }
        removeWithJournals(path);
    }
    auto hold = std::make_unique<QFile>(path);
    if (!hold->open(QIODevice::WriteOnly) || !holdExclusively(*hold)) {
        hold.reset();
        QFile::remove(path);
        *reason = cannotWrite(folderOf(target));
        return {};
    }
    paths::restrictToOwner(path);
    return {path, std::move(hold)};
}

void removeLeftPending(const QString &folder)
{
    static const QRegularExpression left(QStringLiteral("^\\d{15,16}\\.(MKB|backup)\\.pending$"));
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (!left.match(name).hasMatch())
            continue;
        const QString path = dir.filePath(name);
        QFile pending(path);
        // A pending file another backup still holds is being written.
        if (!pending.open(QIODevice::ReadOnly) || !holdExclusively(pending))
            continue;
        removeWithJournals(path);
    }
    // Journals whose pending file has gone.
    for (const QString &journal : kJournals) {
        for (const QString &name : dir.entryList({QStringLiteral("*") + kPending + journal}, QDir::Files | QDir::Hidden)) {
            const QString path = dir.filePath(name);
            if (left.match(name.chopped(journal.size())).hasMatch() && !QFile::exists(path.chopped(journal.size())))
                QFile::remove(path);
        }
    }
}

QString cannotWrite(const QString &folder, const QString &why)
{
    QString reason = why.isEmpty() ? obstacle(folder) : why;
    if (reason.isEmpty())
        reason = QStringLiteral("不能在该目录中建立文件");
    return QStringLiteral("不能写入备份目录 %1：%2").arg(folder, reason);
}

QString noRoomReason(int error)
{
    if (error == ENOSPC || error == EDQUOT || error == EFBIG)
        return QStringLiteral("磁盘空间不足，写不下备份文件");
    return QString();
}

Result finishPending(Pending held, const QString &target, bool written, const QString &reason)
{
    const QString pending = held.path;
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
        removeWithJournals(pending);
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
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir()) {
        if (reason)
            *reason = cannotWrite(folder);
        return false;
    }
    const bool existed = info.isDir();
    if (!existed && !QDir().mkpath(folder)) {
        if (reason)
            *reason = QStringLiteral("不能建立备份目录 %1：%2").arg(folder, whyNotMade(folder));
        return false;
    }
    if ((!existed || isDefault)
        && !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        if (reason)
            *reason = QStringLiteral("不能设置备份目录 %1 的权限").arg(folder);
        return false;
    }
    const QString blocked = obstacle(folder);
    if (!blocked.isEmpty()) {
        if (reason)
            *reason = cannotWrite(folder, blocked);
        return false;
    }
    return true;
}

} // namespace backup_files
