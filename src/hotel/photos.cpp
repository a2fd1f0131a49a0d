/*
 * Reads and writes photo blobs for whichever table an Album describes, and examines picture files
 * before they are stored. The album's names become part of the SQL text while key and bytes are
 * bound as parameters, so an Album has to be built from fixed names. readPictureFile() tests a
 * file's kind, extension and content in turn, and store() repeats the decoding test on the bytes
 * it receives.
 */
#include "hotel/photos.h"

#include "platform/operation.h"
#include "platform/paths.h"
#include "platform/transaction.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

namespace photos {

std::optional<QByteArray> read(Transaction &t, const Album &album, const QString &key)
{
    const auto stored = readStored(t, album, key);
    if (!stored)
        return std::nullopt;
    return stored->bytes;
}

std::optional<Stored> readStored(Transaction &t, const Album &album, const QString &key)
{
    const auto row = t.selectOne(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(album.photoColumn, album.table, album.keyColumn),
                                 {key});
    // A negative sqlcode is a failed read; a missing row goes on to the next test and comes back
    // as a null photo.
    if (t.sqlcode < 0)
        return std::nullopt;
    if (!row || row->isNull(album.photoColumn))
        return Stored{};
    return Stored{row->value(album.photoColumn).toByteArray(), false};
}

QByteArray placeholder()
{
    QFile file(paths::inProgramFolder(kPlaceholderFile));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isPicture(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    // The reader opens the buffer itself and finds the format from the content, so a wrong
    // extension does not matter here.
    QImageReader reader(&buffer);
    return !reader.read().isNull();
}

bool isPictureExtension(const QString &extension)
{
    static const QStringList allowed{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                     QStringLiteral("bmp"), QStringLiteral("gif")};
    return allowed.contains(extension.toLower());
}

QString extensionOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // "a.b.JPG" gives "JPG", which isPictureExtension() then lowers.
    return dot < 0 ? fileName : fileName.mid(dot + 1);
}

Chosen readPictureFile(const QString &path)
{
    const QFileInfo info(path);
    // Only an existing non-file, such as a folder, is refused here; a missing path with an allowed
    // extension fails at open().
    if (info.exists() && !info.isFile())
        return {{}, kUnreadable};
    if (!isPictureExtension(extensionOf(info.fileName())))
        return {{}, kNotAPicture};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, kUnreadable};
    const QByteArray bytes = file.readAll();
    // readAll() also returns an empty array when reading fails, so this covers both cases.
    if (bytes.isEmpty())
        return {{}, kUnreadable};
    if (!isPicture(bytes))
        return {{}, kNotAPicture};
    return {bytes, {}};
}

bool store(Operation &op, const Album &album, const QString &key, const QByteArray &bytes)
{
    if (!isPicture(bytes))
        return op.fail(bytes.isEmpty() ? kUnreadable : kNotAPicture);
    // With the default columns this gives "photo = ?, pic_flag = '1'"; the flag is a literal, so
    // the number of bound values stays the same.
    const QString set = album.flagColumn.isEmpty() ? QStringLiteral("%1 = ?").arg(album.photoColumn)
                                                   : QStringLiteral("%1 = ?, %2 = '1'").arg(album.photoColumn, album.flagColumn);
    // The bytes come before the key because the placeholder in SET precedes the one in WHERE.
    return op.executeChanging(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(album.table, set, album.keyColumn), {bytes, key},
                              QStringLiteral("保存照片出错!"), QStringLiteral("该记录已不存在，照片未保存！"));
}

} // namespace photos
