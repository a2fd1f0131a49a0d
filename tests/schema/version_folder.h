#pragma once

#include "schema/migrations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A temporary folder of schema files, for made-up versions and broken files.
//
//     VersionFolder folder;
//     folder.write("v0001_01_guests.sql", "CREATE TABLE t (x INTEGER)\nGO\n").write("v0001.txt", "guests");
//     schema::upgrade(t, folder.versions(), &error);
class VersionFolder {
public:
    VersionFolder &write(const QString &name, const QString &text)
    {
        QFile file(filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(text.toUtf8());
        return *this;
    }
    VersionFolder &remove(const QString &name)
    {
        QFile::remove(filePath(name));
        return *this;
    }

    QString path() const { return m_folder.path(); }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

    // The folder's versions; `error` gets the naming problems.
    QList<schema::Version> versions(QString *error = nullptr) const { return schema::versionsIn(path(), error); }
    // The versions up to `last`.
    QList<schema::Version> versionsUpTo(int last) const
    {
        QList<schema::Version> list;
        for (const schema::Version &version : versions()) {
            if (version.number <= last)
                list.append(version);
        }
        return list;
    }

private:
    QTemporaryDir m_folder;
};
