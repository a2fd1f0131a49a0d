#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>

namespace {
std::unique_ptr<QLockFile> &held()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}
} // namespace

bool claimSingleInstance(const QString &title)
{
    const QString name = QString::fromLatin1(
        QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha1).toHex().left(20));
    // The user's runtime folder: a copy another user runs on this machine is his own.
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    auto lock = std::make_unique<QLockFile>(folder.filePath(QStringLiteral("tavrinel-%1.lock").arg(name)));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    held() = std::move(lock);
    return true;
}

void releaseSingleInstance()
{
    held().reset();
}
