#include "settings/database/server_backup.h"


#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace server_backup {
namespace {

constexpr int kToolTimeoutMs = 30 * 60 * 1000;

QStringList connectionArguments(const ConnectionSpec &server)
{
    QStringList arguments{QStringLiteral("--no-password")};
    if (!server.host.isEmpty())
        arguments << QStringLiteral("--host=") + server.host;
    if (server.port > 0)
        arguments << QStringLiteral("--port=") + QString::number(server.port);
    if (!server.user.isEmpty())
        arguments << QStringLiteral("--username=") + server.user;
    arguments << QStringLiteral("--dbname=") + server.database;
    return arguments;
}

backup_files::Result failed(const QString &reason)
{
    backup_files::Result result;
    result.reason = reason;
    return result;
}

// Runs the tool and waits; false with what it said.
bool run(const QString &tool, const QStringList &arguments, const ConnectionSpec &server, QString *reason)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        *reason = QStringLiteral("找不到数据库工具 %1").arg(tool);
        return false;
    }
    QProcess process;
    process.setProcessEnvironment(toolEnvironment(server));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        *reason = process.errorString();
        return false;
    }
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        *reason = QStringLiteral("%1 没有按时完成").arg(tool);
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(process.readAll()).trimmed();
        *reason = said.isEmpty() ? QStringLiteral("%1 出错（%2）").arg(tool).arg(process.exitCode()) : said;
        return false;
    }
    return true;
}

QString literal(const QString &path)
{
    QString quoted = path;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString bracketed(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char(']'), QStringLiteral("]]"));
    return QLatin1Char('[') + quoted + QLatin1Char(']');
}

} // namespace

QStringList dumpArguments(const ConnectionSpec &server, const QString &file)
{
    return QStringList{QStringLiteral("--format=custom"), QStringLiteral("--file=") + file} + connectionArguments(server);
}

QStringList restoreArguments(const ConnectionSpec &server, const QString &file)
{
    return QStringList{QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--single-transaction"),
                       QStringLiteral("--exit-on-error")}
           + connectionArguments(server) + QStringList{QFileInfo(file).absoluteFilePath()};
}

QProcessEnvironment toolEnvironment(const ConnectionSpec &server)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("PGPASSWORD"));
    if (!server.password.isEmpty())
        environment.insert(QStringLiteral("PGPASSWORD"), server.password);
    environment.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("15"));
    // A restore that meets another connection's lock gives up instead of waiting without end.
    environment.insert(QStringLiteral("PGOPTIONS"), QStringLiteral("-c lock_timeout=10000"));
    return environment;
}

backup_files::Result dump(const ConnectionSpec &server, const QString &file, const backup_files::Progress &progress)
{
    const QString target = QFileInfo(file).absoluteFilePath();
    QString reason;
    const QString pending = backup_files::pendingFile(target, &reason);
    if (pending.isEmpty())
        return failed(reason);
    if (progress)
        progress(QStringLiteral("\r\n正在备份数据库..."));
    const bool done = run(QStringLiteral("pg_dump"), dumpArguments(server, pending), server, &reason);
    return backup_files::finishPending(pending, target, done, reason);
}

backup_files::Result restore(const ConnectionSpec &server, const QString &file, const backup_files::Progress &progress)
{
    if (!QFileInfo(file).isFile())
        return failed(QStringLiteral("找不到文件 %1").arg(file));
    if (progress)
        progress(QStringLiteral("\r\n正在恢复数据库..."));
    QString reason;
    if (!run(QStringLiteral("pg_restore"), restoreArguments(server, file), server, &reason))
        return failed(reason);
    backup_files::Result result;
    result.ok = true;
    result.file = file;
    return result;
}

std::optional<int> otherConnections(Transaction &t)
{
    const auto row = t.selectOne(QStringLiteral("SELECT count(*) AS n FROM pg_stat_activity "
                                                "WHERE datname = current_database() AND pid <> pg_backend_pid()"));
    t.rollback();
    if (!row)
        return std::nullopt;
    return int(row->integer(QStringLiteral("n")));
}

QString targetDatabase(int g_ykt, const QString &mainDatabase)
{
    return g_ykt == 1 ? QStringLiteral("sarnidy") : mainDatabase;
}

QString useMaster()
{
    return QStringLiteral("EXEC('USE master')");
}

QString backupStatement(const QString &database, const QString &path)
{
    return QStringLiteral("BACKUP DATABASE %1 TO DISK = %2").arg(bracketed(database), literal(path));
}

QString restoreStatement(const QString &database, const QString &path)
{
    return QStringLiteral("RESTORE DATABASE %1 FROM DISK = %2").arg(bracketed(database), literal(path));
}

} // namespace server_backup
