/*
 * Streams a file's or a byte array's content into a temporary file that takes the target's name
 * only at the commit, through the shared replaceFrom().
 */
#include "platform/file_replace.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace files {
namespace {

bool replaceFrom(const QString &target, QIODevice &in)
{
    const QFileInfo place(target);
    // Checked before anything is removed. A link to a folder passes, since the link itself is what
    // gets replaced.
    if (!place.dir().exists() || (place.isDir() && !place.isSymLink()))
        return false;
    // QSaveFile would follow the link and write to the file it leads to.
    if (place.isSymLink() && !QFile::remove(target))
        return false;
    // Written beside the target and renamed over it at the commit.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(64 * 1024);
        // An empty read before the end is a read error; leaving without the commit discards the
        // temporary file.
        if (chunk.isEmpty() && !in.atEnd())
            return false;
        if (out.write(chunk) != chunk.size())
            return false;
    }
    return out.commit();
}

} // namespace

bool replaceWithCopy(const QString &target, const QString &source)
{
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        return false;
    return replaceFrom(target, in);
}

bool replaceWithBytes(const QString &target, const QByteArray &bytes)
{
    QByteArray copy = bytes;
    QBuffer in(&copy);
    in.open(QIODevice::ReadOnly);
    return replaceFrom(target, in);
}

} // namespace files
