/*
 * Decides which file names may serve as background pictures and copies chosen files into the
 * background folder. copyIn checks the name before joining it to the folder, whereas pathOf joins
 * whatever it is given. liesInFolder compares the paths as text first and resolves links only when
 * that fails.
 */
#include "platform/background_pictures.h"

#include "platform/file_replace.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace background_pictures {

QString folder()
{
    return paths::inProgramFolder(QStringLiteral("background"));
}

QString pathOf(const QString &fileName)
{
    return QDir(folder()).filePath(fileName);
}

bool isPictureName(const QString &fileName)
{
    static const QStringList extensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp"),
                                        QStringLiteral("gif")};
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    if (fileName.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : fileName) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || refused.contains(c))
            return false;
    }
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A character must stand before the last dot: ".jpg" (dot at 0) and "jpg" (-1) fail, while
    // "a.b.JPG" passes by its last part.
    return dot > 0 && extensions.contains(fileName.mid(dot + 1).toLower());
}

bool liesInFolder(const QString &path)
{
    const QString chosen = QFileInfo(path).absolutePath();
    const QString ours = QFileInfo(folder()).absoluteFilePath();
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    if (QDir::cleanPath(chosen).compare(QDir::cleanPath(ours), cs) == 0)
        return true;
    // Catches the folder reached through a link. The canonical path of a missing folder is empty,
    // so two missing ones do not count as equal.
    const QString chosenReal = QFileInfo(chosen).canonicalFilePath();
    return !chosenReal.isEmpty() && chosenReal == QFileInfo(ours).canonicalFilePath();
}

bool copyIn(const QString &source, const QString &fileName)
{
    if (!isPictureName(fileName))
        return false;
    return files::replaceWithCopy(pathOf(fileName), source);
}

} // namespace background_pictures
