#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// An entry of a saved spreadsheet (.xlsx) file, read back with the system's unzip; empty when
// there is no such entry (or no unzip).
inline QString unzipEntry(const QString &archive, const QString &entry)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, entry});
    unzip.waitForFinished();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}
