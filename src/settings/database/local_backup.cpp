#include "settings/database/local_backup.h"

#include "platform/embedded.h"
#include "platform/paths.h"
#include "platform/transaction.h"
#include "schema/migrations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QThread>
#include <QUuid>
#include <cerrno>
#include <dlfcn.h>
#include <sqlite3.h>

namespace local_backup {
namespace {

// The functions of the embedded library the Qt driver uses, looked up there so that the
// program never links a second copy.
struct Api {
    decltype(&sqlite3_open_v2) open = nullptr;
    decltype(&sqlite3_close) close = nullptr;
    decltype(&sqlite3_errmsg) errmsg = nullptr;
    decltype(&sqlite3_errstr) errstr = nullptr;
    decltype(&sqlite3_system_errno) systemErrno = nullptr;
    decltype(&sqlite3_exec) exec = nullptr;
    decltype(&sqlite3_backup_init) init = nullptr;
    decltype(&sqlite3_backup_step) step = nullptr;
    decltype(&sqlite3_backup_remaining) remaining = nullptr;
    decltype(&sqlite3_backup_pagecount) pagecount = nullptr;
    decltype(&sqlite3_backup_finish) finish = nullptr;
    bool ready() const
    {
        return open && close && errmsg && errstr && systemErrno && exec && init && step && remaining && pagecount && finish;
    }
};

void *loadedLibrary()
{
    void *library = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (library)
        return library;
    // The driver loads the library when it is first made.
    const QString name = QStringLiteral("load-") + QUuid::createUuid().toString(QUuid::Id128);
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    QSqlDatabase::removeDatabase(name);
    return dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD);
}

const Api &api()
{
    static const Api functions = [] {
        Api a;
        void *library = loadedLibrary();
        if (!library)
            return a;
        const auto find = [library](const char *name) { return dlsym(library, name); };
        a.open = reinterpret_cast<decltype(a.open)>(find("sqlite3_open_v2"));
        a.close = reinterpret_cast<decltype(a.close)>(find("sqlite3_close"));
        a.errmsg = reinterpret_cast<decltype(a.errmsg)>(find("sqlite3_errmsg"));
        a.errstr = reinterpret_cast<decltype(a.errstr)>(find("sqlite3_errstr"));
        a.systemErrno = reinterpret_cast<decltype(a.systemErrno)>(find("sqlite3_system_errno"));
        a.exec = reinterpret_cast<decltype(a.exec)>(find("sqlite3_exec"));
        a.init = reinterpret_cast<decltype(a.init)>(find("sqlite3_backup_init"));
        a.step = reinterpret_cast<decltype(a.step)>(find("sqlite3_backup_step"));
        a.remaining = reinterpret_cast<decltype(a.remaining)>(find("sqlite3_backup_remaining"));
        a.pagecount = reinterpret_cast<decltype(a.pagecount)>(find("sqlite3_backup_pagecount"));
        a.finish = reinterpret_cast<decltype(a.finish)>(find("sqlite3_backup_finish"));
        return a;
    }();
    return functions;
}

// One connection of the library's own, closed with the object.
struct Connection {
    sqlite3 *handle = nullptr;
    ~Connection()
    {
        if (handle)
            api().close(handle);
    }
};

bool openFile(Connection &connection, const QString &file, int flags, QString *reason)
{
    const int rc = api().open(QFile::encodeName(file).constData(), &connection.handle, flags, nullptr);
    if (rc == SQLITE_OK)
        return true;
    *reason = connection.handle ? QString::fromUtf8(api().errmsg(connection.handle)) : QString::fromUtf8(api().errstr(rc));
    return false;
}

// The connection in the library's defensive mode, as every embedded connection of the program.
bool defended(Connection &connection, QString *reason)
{
    if (embedded::makeDefensive(connection.handle))
        return true;
    *reason = QStringLiteral("数据库不能进入保护模式");
    return false;
}

QString busyReason(int rc)
{
    return QStringLiteral("数据库正被其他连接使用（%1）").arg(QString::fromUtf8(api().errstr(rc)));
}

// Copies every page of `from` into `to`, `pages` at a time; a busy database is tried again
// within `patience`. False with the reason; the target is then left as it was. `noRoom` tells
// that the target's disk had no room for it.
bool copyPages(Connection &from, Connection &to, const QString &text, const backup_files::Progress &progress,
               const Patience &patience, QString *reason, bool *noRoom = nullptr)
{
    sqlite3_backup *copy = api().init(to.handle, "main", from.handle, "main");
    if (!copy) {
        *reason = QString::fromUtf8(api().errmsg(to.handle));
        return false;
    }
    int busy = 0;
    int rc = SQLITE_OK;
    while (true) {
        rc = api().step(copy, 64);
        if (rc == SQLITE_OK || rc == SQLITE_DONE) {
            busy = 0;
            const int total = api().pagecount(copy);
            if (progress && total > 0)
                progress(QStringLiteral("\r\n%1 %2%").arg(text).arg(100 * (total - api().remaining(copy)) / total));
            if (rc == SQLITE_DONE)
                break;
            continue;
        }
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && ++busy < patience.attempts) {
            QThread::msleep(static_cast<unsigned long>(patience.pauseMs));
            continue;
        }
        break;
    }
    const int finished = api().finish(copy);
    if (rc == SQLITE_DONE && finished == SQLITE_OK)
        return true;
    const QString full = rc == SQLITE_FULL ? backup_files::noRoomReason(ENOSPC) : backup_files::noRoomReason(api().systemErrno(to.handle));
    if (noRoom)
        *noRoom = !full.isEmpty();
    *reason = rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? busyReason(rc)
              : !full.isEmpty()                         ? full
                                                        : QString::fromUtf8(api().errmsg(to.handle));
    return false;
}

// The new backup file needs no journal: it is thrown away whole when its copy fails.
bool withoutJournal(Connection &connection, QString *reason)
{
    if (api().exec(connection.handle, "PRAGMA journal_mode = OFF", nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    *reason = QString::fromUtf8(api().errmsg(connection.handle));
    return false;
}

// The file kept with a rollback journal: a write-ahead log it has is folded into it and removed
// (its header, copied from a database that keeps one, says so no more), so that the file alone is
// the database, readable anywhere without files beside it. The database does this only when no
// other connection holds the file open; a busy file is tried again within `patience`.
bool withRollbackJournal(Connection &connection, const Patience &patience, QString *reason)
{
    const auto keepMode = [](void *mode, int columns, char **values, char **) {
        if (columns > 0 && values[0])
            *static_cast<QByteArray *>(mode) = values[0];
        return 0;
    };
    for (int attempt = 1;; ++attempt) {
        QByteArray mode;
        const int rc = api().exec(connection.handle, "PRAGMA journal_mode = DELETE", keepMode, &mode, nullptr);
        if (rc == SQLITE_OK && mode == "delete")
            return true;
        const bool busy = rc == SQLITE_BUSY || rc == SQLITE_LOCKED || (rc == SQLITE_OK && mode == "wal");
        if (busy && attempt < patience.attempts) {
            QThread::msleep(static_cast<unsigned long>(patience.pauseMs));
            continue;
        }
        *reason = busy ? busyReason(rc == SQLITE_OK ? SQLITE_BUSY : rc) : QString::fromUtf8(api().errmsg(connection.handle));
        return false;
    }
}

backup_files::Result failed(const QString &reason)
{
    backup_files::Result result;
    result.reason = reason;
    return result;
}

} // namespace

backup_files::Result backup(const QString &databaseFile, const QString &target, const backup_files::Progress &progress,
                            const Patience &patience)
{
    if (!api().ready())
        return failed(QStringLiteral("找不到数据库的备份功能"));
    if (!QFileInfo(databaseFile).isFile())
        return failed(QStringLiteral("找不到数据库文件 %1").arg(databaseFile));
    QString reason;
    backup_files::Pending pending = backup_files::pendingFile(target, &reason);
    if (pending.path.isEmpty())
        return failed(reason);
    bool copied = false;
    bool noRoom = false;
    {
        Connection from;
        Connection to;
        // Read and written: the last connection to close folds the database's log into its file.
        // The new file's journal is off before the defensive mode, which would keep it on.
        copied = openFile(from, databaseFile, SQLITE_OPEN_READWRITE, &reason) && defended(from, &reason)
                 && openFile(to, pending.path, SQLITE_OPEN_READWRITE, &reason) && withoutJournal(to, &reason)
                 && defended(to, &reason)
                 && copyPages(from, to, QStringLiteral("正在备份数据库..."), progress, patience, &reason, &noRoom)
                 && withRollbackJournal(to, patience, &reason);
    }
    if (copied && progress)
        progress(QStringLiteral("\r\n正在写入备份文件..."));
    if (noRoom)
        reason = backup_files::cannotWrite(QDir::toNativeSeparators(QFileInfo(target).absolutePath()), reason);
    return backup_files::finishPending(std::move(pending), target, copied, reason);
}

bool isRestorable(const QString &file, QString *reason)
{
    if (!QFileInfo(file).isFile()) {
        *reason = QStringLiteral("找不到文件 %1").arg(file);
        return false;
    }
    Transaction probe(QStringLiteral("restore-probe-") + QUuid::createUuid().toString(QUuid::Id128));
    ConnectionSpec readOnly;
    readOnly.database = file;
    readOnly.options = QStringLiteral("QSQLITE_OPEN_READONLY");
    if (!probe.connect(readOnly)) {
        *reason = QStringLiteral("不能打开该文件：") + probe.sqlerrtext;
        return false;
    }
    const auto check = probe.selectTexts(QStringLiteral("PRAGMA integrity_check"));
    if (!check || check->value(0) != QLatin1String("ok")) {
        *reason = QStringLiteral("该文件不是完好的数据库：") + (check ? check->join(QLatin1Char('\n')) : probe.sqlerrtext);
        return false;
    }
    const int version = schema::installedVersion(probe);
    probe.rollback();
    if (version <= 0) {
        *reason = QStringLiteral("该文件不是本系统的数据库");
        return false;
    }
    if (version > schema::latestVersion()) {
        *reason = QStringLiteral("该文件的数据库版本（%1）比本程序的（%2）新").arg(version).arg(schema::latestVersion());
        return false;
    }
    return true;
}

backup_files::Result restore(const QString &source, const QString &databaseFile, const backup_files::Progress &progress,
                             const Patience &patience)
{
    if (!api().ready())
        return failed(QStringLiteral("找不到数据库的恢复功能"));
    QString reason;
    if (!isRestorable(source, &reason))
        return failed(reason);
    const bool created = !QFile::exists(databaseFile);
    Connection from;
    Connection to;
    // The database's own log is folded in and gone before the copy, which then writes through a
    // rollback journal: nothing of the replaced database can be applied to the restored one.
    if (!openFile(from, source, SQLITE_OPEN_READONLY, &reason) || !defended(from, &reason)
        || !openFile(to, databaseFile, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &reason) || !defended(to, &reason)
        || !withRollbackJournal(to, patience, &reason)
        || !copyPages(from, to, QStringLiteral("正在恢复数据库..."), progress, patience, &reason))
        return failed(reason);
    if (created)
        paths::restrictToOwner(databaseFile);
    backup_files::Result result;
    result.ok = true;
    result.file = databaseFile;
    return result;
}

} // namespace local_backup
