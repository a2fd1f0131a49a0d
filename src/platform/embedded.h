#pragma once

#include <QString>
#include <functional>

class QSqlDatabase;
struct sqlite3;

// The embedded database's connections and the folder its file lies in.
namespace embedded {

// Turns on the library's defensive mode on a connection: no statement can then write the schema
// table or the file's pages directly (PRAGMA writable_schema and schema_version take no effect,
// nor does journal_mode = OFF), whatever its text. False when the library does not take it.
bool makeDefensive(sqlite3 *connection);
// The same for an open connection of the embedded Qt driver.
bool makeDefensive(const QSqlDatabase &database);

// The folder holding `file` (a path or a file: name), in the system's form, when it lies on a
// network or other shared file system (NFS, SMB, CIFS, FUSE, 9p, Ceph, AFS, Lustre), also where
// a link of the file or of its folder leads: there the write-ahead log's index, shared memory
// beside the file, is not shared between the PCs that open it. Empty for a local folder.
QString networkFolder(const QString &file);

// The type of the file system holding a folder, as statfs gives it (0 when unknown). A test puts
// its own in place; none puts the system's back.
using FileSystemType = std::function<quint32(const QString &folder)>;
void setFileSystemType(FileSystemType type);

} // namespace embedded
