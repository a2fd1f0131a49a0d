#pragma once

#include "settings/database/backup_files.h"

#include <QString>

// Backup and restore of the embedded database file, through the embedded database's own online
// backup (the library the Qt driver loaded): a consistent copy page by page while other
// connections stay open, written all or nothing.
namespace local_backup {

// How long a busy database is waited for: `attempts` tries `pauseMs` apart.
struct Patience {
    int attempts = 50;
    int pauseMs = 100;
};

// Copies `databaseFile` to `target` (replaced when it exists; readable by its owner only).
backup_files::Result backup(const QString &databaseFile, const QString &target, const backup_files::Progress &progress,
                            const Patience &patience = {});

// Whether `file` is a sound database of this program's schema, no newer than ours; the
// reason when it is not.
bool isRestorable(const QString &file, QString *reason);

// Writes `source` into `databaseFile` (all or nothing); the file alone is then the database.
// The caller has closed its connections to the file; other connections that hold it open are
// waited for within `patience`, and the restore is refused while one still does.
backup_files::Result restore(const QString &source, const QString &databaseFile, const backup_files::Progress &progress,
                             const Patience &patience = {});

} // namespace local_backup
