#include "platform/embedded.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <dlfcn.h>
#include <sqlite3.h>
#include <sys/vfs.h>

namespace embedded {
namespace {

// The shared file systems whose locking and shared memory the write-ahead log cannot trust, by
// the type statfs gives them.
constexpr quint32 kSharedFileSystems[] = {
    0x6969,      // NFS
    0x517B,      // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x65735546,  // FUSE (sshfs, GlusterFS and the other shares mounted through it)
    0x01021997,  // 9p
    0x00C36400,  // Ceph
    0x5346414F,  // AFS
    0x6B414653,  // kAFS
    0x0BD00BD0,  // Lustre
};

quint32 systemFileSystemType(const QString &folder)
{
    struct statfs about {};
    if (statfs(QFile::encodeName(folder).constData(), &about) != 0)
        return 0;
    return static_cast<quint32>(about.f_type);
}

FileSystemType &fileSystemType()
{
    static FileSystemType type = systemFileSystemType;
    return type;
}

} // namespace

bool makeDefensive(sqlite3 *connection)
{
    // The library the Qt driver has loaded (the program links no copy of its own), looked up
    // until it is found: a connection's handle comes from it.
    using Configure = decltype(&sqlite3_db_config);
    static std::atomic<Configure> found{nullptr};
    Configure configure = found.load();
    if (!configure) {
        void *library = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD);
        configure = reinterpret_cast<Configure>(library ? dlsym(library, "sqlite3_db_config") : nullptr);
        found.store(configure);
    }
    if (!configure || !connection)
        return false;
    int on = 0;
    return configure(connection, SQLITE_DBCONFIG_DEFENSIVE, 1, &on) == SQLITE_OK && on == 1;
}

bool makeDefensive(const QSqlDatabase &database)
{
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    if (!handle.isValid() || !handle.data() || QByteArray(handle.typeName()) != "sqlite3*")
        return false;
    return makeDefensive(*static_cast<sqlite3 *const *>(handle.constData()));
}

QString networkFolder(const QString &file)
{
    const QString path = file.startsWith(QLatin1String("file:")) ? QUrl(file).path() : file;
    const QFileInfo info(path);
    // The folder as given, the one its links lead to, and the one a link of the file leads to.
    QStringList folders{info.absolutePath()};
    if (const QString real = QFileInfo(info.absolutePath()).canonicalFilePath(); !real.isEmpty())
        folders << real;
    if (const QString real = info.canonicalFilePath(); !real.isEmpty())
        folders << QFileInfo(real).absolutePath();
    for (const QString &folder : std::as_const(folders)) {
        const quint32 type = fileSystemType()(folder);
        if (std::find(std::begin(kSharedFileSystems), std::end(kSharedFileSystems), type) != std::end(kSharedFileSystems))
            return QDir::toNativeSeparators(folder);
    }
    return {};
}

void setFileSystemType(FileSystemType type)
{
    fileSystemType() = type ? std::move(type) : FileSystemType(systemFileSystemType);
}

} // namespace embedded
