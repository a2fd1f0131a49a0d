#pragma once

#include "platform/transaction.h"
#include "settings/database/backup_files.h"

#include <QString>
#include <functional>

// Backing up and restoring the database the program works on, one way per server: the embedded
// file through its online backup, a PostgreSQL server through its dump tools. Widget-free: the
// maintenance windows ask the questions and show the messages.
namespace backup_service {

// The panel's text while the program's connection is closed and opened again.
inline const QString kConnecting = QStringLiteral("\r\n正在尝试与服务器建立联系，请等待 ……");
// How long the texts around the closing of the connection stay before the next one.
constexpr int kTextPauseMs = 1000;

// How the maintenance reaches the program's connection, which lies above it: the application
// installs the link at start. Until then nothing is found and a reconnection fails.
struct Link {
    // The embedded database file the local connection opens (read afresh at each use).
    std::function<QString()> localDatabaseFile;
    // The server and login of log.ini [DATA].
    std::function<ConnectionSpec()> server;
    // Connects sqlca again as the connection mode says; 0 when connected (a failure has ended
    // the program).
    std::function<int()> reconnect;
};
void installLink(Link link);
const Link &link();

// The operator's right "后台维护" (flag 5) now; false after showing why `action` is refused.
bool maintenanceAllowed(const QString &action);

// Backs up the database sqlca works on into `folder` (made when missing) under a new backup
// name: the embedded file by its online backup, a PostgreSQL database by a dump.
backup_files::Result backupInto(const QString &folder, const backup_files::Progress &progress);
// The backup taken before a restore or an initialisation: into the default backup folder. The
// destructive action stops when it fails.
backup_files::Result safetyBackup(const backup_files::Progress &progress);

// The embedded database: `file` checked, a safety backup taken, sqlca closed (kConnecting shown
// a pause long), the file written into the database and sqlca connected again.
backup_files::Result restoreLocal(const QString &file, const backup_files::Progress &progress);
// The server database: `file` checked, refused while other connections use it; a safety backup
// taken, sqlca closed, the dump restored and sqlca connected again.
backup_files::Result restoreServer(const QString &file, const backup_files::Progress &progress);

} // namespace backup_service
