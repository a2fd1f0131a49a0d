#include "settings/database/backup_service.h"

#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "settings/database/local_backup.h"
#include "settings/database/server_backup.h"

#include <QFileInfo>

namespace backup_service {
namespace {

Link &installed()
{
    static Link value;
    return value;
}

backup_files::Result failed(const QString &reason)
{
    backup_files::Result result;
    result.reason = reason;
    return result;
}

bool embedded()
{
    return db::sqlca().dialect().backend() == Dialect::Backend::Sqlite;
}

QString localFile()
{
    return link().localDatabaseFile ? link().localDatabaseFile() : QString();
}

ConnectionSpec server()
{
    return link().server ? link().server() : ConnectionSpec{};
}

// sqlca connected again; a failure has ended the program.
bool reconnected(backup_files::Result &result)
{
    if (link().reconnect && link().reconnect() == 0)
        return true;
    result.ok = false;
    if (result.reason.isEmpty())
        result.reason = QStringLiteral("数据库连接失败");
    return false;
}

} // namespace

void installLink(Link value)
{
    installed() = std::move(value);
}

const Link &link()
{
    return installed();
}

bool maintenanceAllowed(const QString &action)
{
    if (session::rights(5))
        return true;
    msg::messageBox(QStringLiteral("提示"), QStringLiteral("您没有“后台维护(05)”权限，不能%1！").arg(action));
    return false;
}

backup_files::Result backupInto(const QString &folder, const backup_files::Progress &progress)
{
    QString reason;
    if (!backup_files::ensureFolder(folder, &reason))
        return failed(reason);
    backup_files::removeLeftPending(folder);
    if (embedded()) {
        const QString file = localFile();
        if (file.trimmed().isEmpty() || !QFileInfo(file).isFile())
            return failed(QStringLiteral("找不到数据库文件或数据库文件名为空！"));
        return local_backup::backup(file, backup_files::newBackupPath(folder), progress);
    }
    if (db::sqlca().dialect().backend() == Dialect::Backend::Postgres)
        return server_backup::dump(server(), backup_files::newBackupPath(folder, QStringLiteral(".backup")), progress);
    return failed(QStringLiteral("该数据库服务器的备份由服务器自己完成"));
}

backup_files::Result safetyBackup(const backup_files::Progress &progress)
{
    if (progress)
        progress(QStringLiteral("\r\n正在自动备份当前数据库..."));
    backup_files::Result result = backupInto(backup_files::defaultFolder(), progress);
    if (!result.ok)
        result.reason = QStringLiteral("自动备份当前数据库失败：") + result.reason;
    return result;
}

backup_files::Result restoreLocal(const QString &file, const backup_files::Progress &progress)
{
    QString reason;
    if (!local_backup::isRestorable(file, &reason))
        return failed(reason);
    const QString database = localFile();
    if (database.trimmed().isEmpty())
        return failed(QStringLiteral("找不到数据库文件或数据库文件名为空！"));
    if (QFileInfo(database).isFile()) {
        const backup_files::Result safety = safetyBackup(progress);
        if (!safety.ok)
            return safety;
    }
    if (progress)
        progress(kConnecting);
    Transaction &sqlca = db::sqlca();
    sqlca.rollback();
    sqlca.disconnect();
    pauseFor(kTextPauseMs);
    if (progress)
        progress(QStringLiteral("\r\n正在恢复数据库，这大约需要几分钟时间！"));
    backup_files::Result result = local_backup::restore(file, database, progress);
    reconnected(result);
    return result;
}

backup_files::Result restoreServer(const QString &file, const backup_files::Progress &progress)
{
    QString reason;
    if (!server_backup::isRestorable(file, &reason))
        return failed(reason);
    Transaction &sqlca = db::sqlca();
    sqlca.rollback();
    const std::optional<int> others = server_backup::otherConnections(sqlca);
    if (!others)
        return failed(sqlca.sqlerrtext);
    if (*others > 0)
        return failed(QStringLiteral("还有 %1 个连接正在使用该数据库").arg(*others));
    const backup_files::Result safety = safetyBackup(progress);
    if (!safety.ok)
        return safety;
    sqlca.disconnect();
    backup_files::Result result = server_backup::restore(server(), file, progress);
    reconnected(result);
    return result;
}

} // namespace backup_service
