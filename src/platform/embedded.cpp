#include "platform/embedded.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QUrl>
#include <QVariant>

#include <atomic>
#include <dlfcn.h>
#include <sqlite3.h>
#include <sys/vfs.h>

namespace embedded {
namespace {

constexpr quint32 kNfs = 0x6969;
constexpr quint32 kSmb = 0x517B;
constexpr quint32 kCifs = 0xFF534D42;
constexpr quint32 kSmb2 = 0xFE534D42;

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
    const QString folder = QFileInfo(path).absolutePath();
    switch (fileSystemType()(folder)) {
    case kNfs:
    case kSmb:
    case kCifs:
    case kSmb2:
        return QDir::toNativeSeparators(folder);
    default:
        return {};
    }
}

void setFileSystemType(FileSystemType type)
{
    fileSystemType() = type ? std::move(type) : FileSystemType(systemFileSystemType);
}

} // namespace embedded
