#include "settings/rights_data.h"

#include "settings/manager_guard.h"

#include "platform/paths.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace rights {
namespace {

// Rolls back and gives `result`.
WriteResult undo(Transaction &t, WriteResult result)
{
    t.rollback();
    return result;
}

// Runs `change` in one transaction and keeps it only when it does not take the last
// operator-management right away. The managing levels are locked first, so that two PCs
// taking the right from two levels at once cannot both pass the check.
template <typename Change>
WriteResult guarded(Transaction &t, Change change)
{
    if (!manager_guard::lockManagerLevels(t))
        return undo(t, WriteResult::Failed);
    const std::optional<int> before = managerCount(t);
    if (!before)
        return undo(t, WriteResult::Failed);
    if (!change())
        return undo(t, WriteResult::Failed);
    const std::optional<int> after = managerCount(t);
    if (!after)
        return undo(t, WriteResult::Failed);
    if (*before > 0 && *after == 0)
        return undo(t, WriteResult::LastManager);
    if (!t.commit())
        return undo(t, WriteResult::Failed);
    return WriteResult::Done;
}

} // namespace

QString flagColumns()
{
    QStringList columns;
    for (int k = 1; k <= kFlagCount; ++k)
        columns << QStringLiteral("权限位%1").arg(k);
    return columns.join(QStringLiteral(", "));
}

std::optional<QStringList> levelNames(Transaction &t)
{
    const QList<Row> rows = t.select(QStringLiteral("SELECT 等级名称 FROM 权限等级表"));
    if (t.sqlcode == -1)
        return std::nullopt;
    QStringList names;
    for (const Row &row : rows)
        names << text::trimSpaces(row.text(QStringLiteral("等级名称")));
    return names;
}

std::optional<Flags> readFlags(Transaction &t, const QString &level)
{
    const auto row = t.selectOne(QStringLiteral("SELECT %1 FROM 权限等级表 WHERE 等级名称 = ?").arg(flagColumns()), {level});
    if (!row || t.sqlcode != 0)
        return std::nullopt;
    Flags flags{};
    for (int k = 0; k < kFlagCount; ++k) {
        const QVariant value = row->value(k);
        flags[std::size_t(k)] = !value.isNull() && value.toInt() == 1;
    }
    return flags;
}

std::optional<int> managerCount(Transaction &t)
{
    return manager_guard::loginManagers(t);
}

AddResult addLevel(Transaction &t, const QString &typedName)
{
    const QString name = text::trimSpaces(typedName);
    if (name.isEmpty())
        return AddResult::Blank;
    const auto found = t.selectOne(QStringLiteral("SELECT 等级名称 FROM 权限等级表 WHERE 等级名称 = ?"), {name});
    if (t.sqlcode == -1)
        return AddResult::CheckFailed;
    if (found)
        return AddResult::Exists;

    QStringList marks;
    QVariantList binds{name};
    for (int k = 1; k <= kFlagCount; ++k) {
        marks << QStringLiteral("?");
        binds << 0;
    }
    const bool created = t.execute(QStringLiteral("INSERT INTO 权限等级表 (等级名称, %1) VALUES (?, %2)")
                                       .arg(flagColumns(), marks.join(QStringLiteral(", "))),
                                   binds);
    if (!created || !t.commit()) {
        t.rollback();
        return AddResult::CreateFailed;
    }
    return AddResult::Added;
}

WriteResult storeFlags(Transaction &t, const QString &level, const Flags &flags)
{
    return guarded(t, [&] {
        QStringList sets;
        QVariantList binds;
        for (int k = 1; k <= kFlagCount; ++k) {
            sets << QStringLiteral("权限位%1 = ?").arg(k);
            binds << (flags[std::size_t(k - 1)] ? 1 : 0);
        }
        binds << level;
        // A level another PC has deleted is not stored into.
        return t.execute(QStringLiteral("UPDATE 权限等级表 SET %1 WHERE 等级名称 = ?").arg(sets.join(QStringLiteral(", "))),
                         binds)
               && t.sqlcode == 0;
    });
}

WriteResult deleteLevel(Transaction &t, const QString &level)
{
    return guarded(t, [&] {
        return t.execute(QStringLiteral("DELETE FROM 操作员工表 WHERE 等级名称 = ?"), {level})
               && t.execute(QStringLiteral("DELETE FROM 权限等级表 WHERE 等级名称 = ?"), {level});
    });
}

} // namespace rights

namespace photos {
namespace {

bool copyInto(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // A link of that name is replaced, never written through.
    if (QFileInfo(target).isSymLink() && !QFile::remove(target))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(64 * 1024);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (out.write(chunk) != chunk.size())
            return false;
    }
    return out.commit();
}

} // namespace

QString folder()
{
    return QDir(paths::programFolder()).filePath(QStringLiteral("Photo"));
}

bool isPictureExtension(const QString &extension)
{
    static const QStringList allowed{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                     QStringLiteral("bmp"), QStringLiteral("gif")};
    return allowed.contains(extension.toLower());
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
    return !device.match(name.section(QLatin1Char('.'), 0, 0).trimmed()).hasMatch();
}

QString extensionOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.mid(dot + 1);
}

QString photoPath(const QString &name, const QString &extension)
{
    if (!isFileBaseName(name) || !isPictureExtension(extension))
        return {};
    const QDir photoFolder(folder());
    const QString path = photoFolder.filePath(name + QLatin1Char('.') + extension);
    if (QDir::cleanPath(QFileInfo(path).absolutePath()) != QDir::cleanPath(photoFolder.absolutePath()))
        return {};
    return path;
}

std::optional<QStringList> operatorNames(Transaction &t)
{
    const QList<Row> rows = t.select(QStringLiteral("SELECT 姓名 FROM 操作员工表"));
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
        height = std::clamp(height, 1, boxHeight);
    }
    const int x = static_cast<int>((boxWidth - width) * 0.5 + kPhotoBox.x());
    const int y = static_cast<int>((boxHeight - height) * 0.5 + kPhotoBox.y());
    return QRect(x, y, width, height);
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
    change.target = photoPath(name, extension);
    if (change.target.isEmpty()) {
        change.result = ChangeResult::BadName;
        return change;
    }

    // An operator another PC has deleted gets no photo.
    if (!t.execute(QStringLiteral("UPDATE 操作员工表 SET 照片 = ? WHERE 姓名 = ?"), {extension, name}) || t.sqlcode != 0) {
        t.rollback();
        change.result = ChangeResult::UpdateFailed;
        return change;
    }
    const QFileInfo source(chosenPath);
    const QFileInfo target(change.target);
    const bool samePhoto = target.exists() && source == target;
    if (!samePhoto && (!QDir().mkpath(folder()) || !copyInto(chosenPath, change.target))) {
        t.rollback();
        change.result = ChangeResult::CopyFailed;
        return change;
    }
    if (!t.commit()) {
        t.rollback();
        change.result = ChangeResult::UpdateFailed;
        return change;
    }
    change.result = ChangeResult::Changed;
    return change;
}

} // namespace photos
