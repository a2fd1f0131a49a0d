/*
 * Keeps an operator's photo file and the extension stored in 照片 in step, and works out where a
 * photo is drawn. Name and extension together make the file path, so both are checked before a
 * path is built from them. A change goes through three stages: the picture is staged in a
 * temporary file, the extension is committed to the database, and then the staged file takes its
 * final name. No state is held between calls; the caller brings the transaction.
 */
#include "settings/operators/photos_data.h"

#include "platform/operation.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace photos {
namespace {

// Writes the picture `source` into `staged`, which keeps it beside its place until committed.
// The photo folder is made when missing; a link in the place of the photo is removed, so that
// the picture replaces it and is never written through it.
bool stage(const QString &source, QSaveFile &staged)
{
    // fileName() gives the final path, not that of the temporary file, so the link test below
    // looks at the photo's own place.
    const QString target = staged.fileName();
    if (!QDir().mkpath(folder()))
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    if (QFileInfo(target).isSymLink() && !QFile::remove(target))
        return false;
    if (!staged.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(64 * 1024);
        // An empty chunk alone does not tell a read error from the end of the data, so the error
        // state decides; without it a failing read could keep the loop running.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (staged.write(chunk) != chunk.size())
            return false;
    }
    return true;
}

} // namespace

QString folder()
{
    return QDir(paths::programFolder()).filePath(QStringLiteral("Photo"));
}

bool isFileBaseName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    static const QString reserved = QStringLiteral("<>:\"/\\|?*");
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || reserved.contains(c))
            return false;
    }
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Windows reserves device names with an extension too, so only the part before the first dot
    // is compared: "com1.old" gives "com1" and is refused, while "COM10" passes because the
    // pattern is anchored.
    return !device.match(name.section(QLatin1Char('.'), 0, 0).trimmed()).hasMatch();
}

QString photoPath(const QString &name, const QString &extension)
{
    if (!isFileBaseName(name) || !isPictureExtension(extension))
        return {};
    const QDir photoFolder(folder());
    const QString path = photoFolder.filePath(name + QLatin1Char('.') + extension);
    // A second guard behind the name check: the cleaned parent of the path must be the photo
    // folder itself.
    if (QDir::cleanPath(QFileInfo(path).absolutePath()) != QDir::cleanPath(photoFolder.absolutePath()))
        return {};
    return path;
}

std::optional<QStringList> operatorNames(Transaction &t)
{
    const QList<Row> rows = t.select(QStringLiteral("SELECT 姓名 FROM 操作员工表"));
    // An empty table gives an empty list; only a failed read gives nullopt.
    if (t.sqlcode == -1)
        return std::nullopt;
    QStringList names;
    for (const Row &row : rows)
        names << row.text(QStringLiteral("姓名"));
    return names;
}

QString storedExtension(Transaction &t, const QString &name)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 照片 FROM 操作员工表 WHERE 姓名 = ?"), {name});
    if (!row || t.sqlcode != 0)
        return {};
    return text::trimSpaces(row->text(QStringLiteral("照片")));
}

QRect fit(QSize natural)
{
    const int boxWidth = kPhotoBox.width();
    const int boxHeight = kPhotoBox.height();
    const double a = double(natural.width()) / boxWidth;
    const double b = double(natural.height()) / boxHeight;
    int width = natural.width();
    int height = natural.height();
    // A picture that fits in both directions keeps its natural size and is never enlarged.
    if (a > 1 || b > 1) {
        if (a > b) {
            width = boxWidth;
            height = qRound(b * boxWidth / a) - 40;
        } else {
            width = qRound(a * boxHeight / b);
            height = 900;
        }
        // Kept inside the box and visible, however wide or high the picture.
        width = std::clamp(width, 1, boxWidth);
        // The lower bound matters for very wide pictures: 11890 by 100 gives 13 - 40 = -27 above,
        // which becomes 1.
        height = std::clamp(height, 1, boxHeight);
    }
    // Half of the free space goes before the picture: one of 589 by 340 lands at x = 300 + 622 =
    // 922 and y = 300 + 84 = 384.
    const int x = static_cast<int>((boxWidth - width) * 0.5 + kPhotoBox.x());
    const int y = static_cast<int>((boxHeight - height) * 0.5 + kPhotoBox.y());
    return QRect(x, y, width, height);
}

bool writeExtension(Operation &op, const QString &name, const QString &extension, const QString &failText)
{
    return op.executeChanging(QStringLiteral("UPDATE 操作员工表 SET 照片 = ? WHERE 姓名 = ?"), {extension, name}, failText,
                              failText);
}

Change replacePhoto(Transaction &t, const QString &name, const QString &chosenPath)
{
    Change change;
    if (!isFileBaseName(name)) {
        change.result = ChangeResult::BadName;
        return change;
    }
    const QString extension = extensionOf(QFileInfo(chosenPath).fileName());
    if (!isPictureExtension(extension)) {
        change.result = ChangeResult::BadExtension;
        return change;
    }
    // Set before anything can fail with CopyFailed, so that the caller can name the file to copy
    // by hand.
    change.target = photoPath(name, extension);
    if (change.target.isEmpty()) {
        change.result = ChangeResult::BadName;
        return change;
    }

    const QFileInfo target(change.target);
    // When the chosen file already is the photo, both file steps are skipped, but 照片 is still
    // written.
    const bool samePhoto = target.exists() && QFileInfo(chosenPath) == target;
    // Discarded unless committed after the operation.
    QSaveFile staged(change.target);
    if (!samePhoto && !stage(chosenPath, staged)) {
        change.result = ChangeResult::CopyFailed;
        return change;
    }

    Operation op(t, QStringLiteral("提示"));
    if (!writeExtension(op, name, extension, kUpdateFailed) || !op.commit(kUpdateFailed)) {
        change.result = ChangeResult::UpdateFailed;
        return change;
    }
    // The database is already committed here, so a failure can no longer undo 照片.
    if (!samePhoto && !staged.commit()) {
        change.result = ChangeResult::CopyFailed;
        return change;
    }
    change.result = ChangeResult::Changed;
    return change;
}

} // namespace photos
