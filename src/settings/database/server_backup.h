#pragma once

#include "platform/transaction.h"
#include "settings/database/backup_files.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

// Backup and restore of a server database. PostgreSQL: its own dump and restore tools, run
// without a shell; the password reaches them only in their environment. SQL Server: the
// statements its master database runs.
namespace server_backup {

// The tools' arguments: a dump in the custom format; a restore that writes the dump as one
// transaction's script, and the load that runs it after dropping every object of the program's
// schema, so that the database holds exactly the dump. Both leave out the tablespaces the tables
// are stored in (the operator's choice on one server), so that a backup loads on a server without
// them, an earlier backup that names them too. No password among them.
QStringList dumpArguments(const ConnectionSpec &server, const QString &file);
QStringList restoreArguments(const QString &file);
QStringList loadArguments(const ConnectionSpec &server);
// The program's session settings on `server` as the tools' start-up options, the time zone the
// program's sessions read there included (read on a connection of the program's own); none, with
// the reason, when it cannot connect.
std::optional<QString> sessionOptions(const ConnectionSpec &server, QString *reason);
// The environment of the tools: the password (when there is one), a bounded connection wait and
// `session`, the settings of the program's sessions (sessionOptions).
QProcessEnvironment toolEnvironment(const ConnectionSpec &server, const QString &session);

// Dumps the server's database into `file` (readable by its owner only). An existing file is
// replaced only once the dump is complete.
backup_files::Result dump(const ConnectionSpec &server, const QString &file, const backup_files::Progress &progress);
// Whether `file` is a dump of this program's schema, no newer than ours; the reason when not.
bool isRestorable(const QString &file, QString *reason);
// Restores `file` into the server's database, all or nothing: afterwards it holds what the dump
// holds and nothing else. A file that is not restorable is refused. The tools end with the program.
backup_files::Result restore(const ConnectionSpec &server, const QString &file, const backup_files::Progress &progress);

// How many other connections use `t`'s database now; none when the server cannot tell.
std::optional<int> otherConnections(Transaction &t);

// The SQL Server statements, each path a string literal with its quotes doubled; the database is
// `sarnidy` when the one-card switch is 1, else `mainDatabase`.
QString targetDatabase(int g_ykt, const QString &mainDatabase);
QString useMaster();
QString backupStatement(const QString &database, const QString &path);
QString restoreStatement(const QString &database, const QString &path);

} // namespace server_backup
