/*
 * Backs up and restores a PostgreSQL database by running pg_dump, pg_restore and psql as child
 * processes. A dump streams from pg_dump through the program into a pending file, which
 * finishPending then settles. A restore first reads the schema version out of the dump, then pipes
 * the script that pg_restore writes into psql, which has dropped the old objects in the same open
 * transaction. Both take their session settings from a query to the server and hand the password
 * over in the environment. The last functions count other connections and build SQL Server
 * statements as text.
 */
#include "settings/database/server_backup.h"

#include "platform/server_session.h"
#include "schema/migrations.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace server_backup {
namespace {

// 30 * 60 * 1000 is 1,800,000 ms, half an hour. A dump or a load makes one deadline of it for its
// whole run, not one for each wait.
constexpr int kToolTimeoutMs = 30 * 60 * 1000;

// Host, port and user are left out when empty or 0, so that the tools' own defaults apply: host
// "db1", port 0, no user and database "shop" give --no-password --host=db1 --dbname=shop. With
// --no-password a tool fails instead of waiting at a prompt that no one sees.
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

// The tool ends with the program: killed when the program dies, however it dies.
void tieToProgram(QProcess &process)
{
    // Taken before the fork, so that the child can compare it with the parent it finds.
    const pid_t program = ::getpid();
    process.setChildProcessModifier([program] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Had the program died between the fork and the prctl call, the signal would never come.
        // The child then has another parent and ends by itself.
        if (::getppid() != program)
            ::_exit(127);
    });
}

// The tool's process in `environment`, started; false with the reason.
bool start(QProcess &process, const QString &tool, const QStringList &arguments, const QProcessEnvironment &environment,
           QString *reason)
{
    // Looked up first, so that a missing tool is told by its name.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        *reason = QStringLiteral("找不到数据库工具 %1").arg(tool);
        return false;
    }
    process.setProcessEnvironment(environment);
    tieToProgram(process);
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        *reason = process.errorString();
        return false;
    }
    return true;
}

// Waits for the started tool until `deadline`; false with what it said. A tool that does not
// end in time is killed.
bool finished(QProcess &process, const QString &tool, const QDeadlineTimer &deadline, QString *reason)
{
    // A tool that has already ended must skip the wait, since waitForFinished returns false for it
    // and would look like a timeout. A deadline already past leaves 0 ms, so a tool still running
    // is then killed at once.
    if (process.state() != QProcess::NotRunning && !process.waitForFinished(int(qMin<qint64>(deadline.remainingTime(), kToolTimeoutMs)))) {
        process.kill();
        process.waitForFinished();
        *reason = QStringLiteral("%1 没有按时完成").arg(tool);
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // In merged mode the error text arrives on standard output; otherwise it is read from its
        // own channel and put first.
        const QByteArray output = process.processChannelMode() == QProcess::MergedChannels
                                      ? process.readAllStandardOutput()
                                      : process.readAllStandardError() + process.readAllStandardOutput();
        const QString said = QString::fromLocal8Bit(output).trimmed();
        *reason = said.isEmpty() ? QStringLiteral("%1 出错（%2）").arg(tool).arg(process.exitCode()) : said;
        return false;
    }
    return true;
}

// Writes all of `bytes` to `fd`; false with the errno of the write that failed.
bool writeAll(int fd, const QByteArray &bytes, int *error)
{
    // A write may take fewer bytes than offered: of 10 bytes the first call may take 4, and the
    // next then offers the 6 from offset 4. Empty input writes nothing and succeeds.
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        // A write that returns 0 sets no errno, so it is told as a full disk.
        if (n <= 0) {
            *error = n < 0 ? errno : ENOSPC;
            return false;
        }
        written += n;
    }
    return true;
}

// Runs pg_dump into `pending`. The program writes the dump itself, so that a disk without room
// is told as such; false with the reason.
bool dumpInto(const ConnectionSpec &server, const QString &pending, QString *reason)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(pending).absolutePath());
    // Without O_CREAT the open works only on the file that pendingFile has already made. O_CLOEXEC
    // keeps the descriptor out of the tool started below.
    const int fd = ::open(QFile::encodeName(pending).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        *reason = backup_files::cannotWrite(folder);
        return false;
    }
    // The empty file name passed to dumpArguments below leaves out --file, which makes pg_dump
    // write to its standard output, where the loop can read it.
    const std::optional<QString> session = sessionOptions(server, reason);
    QProcess process;
    if (!session || !start(process, QStringLiteral("pg_dump"), dumpArguments(server, QString()), toolEnvironment(server, *session), reason)) {
        ::close(fd);
        return false;
    }
    const QDeadlineTimer deadline(kToolTimeoutMs);
    int error = 0;
    // Goes on after the tool has ended while output is still buffered, or the tail of the dump
    // would be lost. The wait of 100 ms lets the deadline be checked while the tool is silent.
    // When time runs out, error stays 0 and finished() below does the killing.
    while ((process.state() != QProcess::NotRunning || process.bytesAvailable() > 0) && !deadline.hasExpired()) {
        process.waitForReadyRead(100);
        if (!writeAll(fd, process.readAllStandardOutput(), &error))
            break;
    }
    // Closing can report a write error that came late; an error found earlier is kept.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    // Nobody reads the tool's output after a failed write, so it is killed here, and the disk's
    // reason is given rather than the tool's.
    if (error != 0) {
        process.kill();
        process.waitForFinished();
        const QString noRoom = backup_files::noRoomReason(error);
        *reason = backup_files::cannotWrite(folder, noRoom.isEmpty() ? QStringLiteral("写入备份文件时出错") : noRoom);
        return false;
    }
    // All bytes written is not enough: the exit code tells whether the dump is complete.
    return finished(process, QStringLiteral("pg_dump"), deadline, reason);
}

// The highest schema version in the rows of db_schema_version that the dump holds; 0 when the
// dump holds no such table.
std::optional<int> dumpedVersion(const QString &file, QString *reason)
{
    // pg_restore gets no database here and only turns the file into text, so an empty server and
    // session do. No value means that the tool could not be run or could not read the file, which
    // differs from version 0.
    QProcess process;
    const QStringList arguments{QStringLiteral("--data-only"), QStringLiteral("--table=db_schema_version"), QStringLiteral("--file=-"),
                                QFileInfo(file).absoluteFilePath()};
    if (!start(process, QStringLiteral("pg_restore"), arguments, toolEnvironment(ConnectionSpec{}, QString()), reason)
        || !finished(process, QStringLiteral("pg_restore"), QDeadlineTimer(kToolTimeoutMs), reason))
        return std::nullopt;
    int version = 0;
    // Stays -1 until the table's COPY line is found. After "COPY public.db_schema_version
    // (version, note) FROM stdin;" it is 0, and rows starting with 3 and 7 give version 7. A
    // heading without a version column leaves it at -1, so the rows are passed over.
    qsizetype column = -1;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (column < 0 && line.startsWith("COPY ") && line.contains(".db_schema_version (")) {
            QByteArray columns = line.mid(line.indexOf('(') + 1, line.indexOf(')') - line.indexOf('(') - 1);
            column = columns.replace(' ', QByteArray()).split(',').indexOf(QByteArray("version"));
        } else if (column >= 0 && line == "\\.") {
            break;
        } else if (column >= 0) {
            // A field that is absent or no number counts as 0 and cannot lower the maximum.
            version = qMax(version, line.split('\t').value(column).toInt());
        }
    }
    return version;
}

// A string literal of `text`, its quotes doubled.
QString literal(const QString &text)
{
    // For example, it's becomes 'it''s'.
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// Rows of `catalog` (as `alias`) that are objects of their own: no member of an extension, no
// part of another object.
QString ownObjects(const QString &catalog, const QString &alias)
{
    // In pg_depend, 'e' marks a member of an extension and 'i' an internal part of another object.
    // Dropping either directly would be refused by the server and end the restore.
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = '%1'::regclass AND d.objid = %2.oid "
                          "AND d.deptype IN ('e', 'i'))")
        .arg(catalog, alias);
}

// What the restore runs before the dump, in the dump's own transaction: every table, view,
// sequence, routine and type of the program's schema dropped, so that the database holds only
// what the dump holds. Objects of an extension stay with it; those a table owns go with it.
// The transaction is open before the dump's script begins it again: that warning is not said.
QString dropEverything()
{
    return QStringLiteral(
               "SET client_min_messages = error;\n"
               "BEGIN;\n"
               "DO $$\n"
               "DECLARE\n"
               "    object record;\n"
               "BEGIN\n"
               "    FOR object IN\n"
               "        SELECT CASE c.relkind WHEN 'v' THEN 'VIEW' WHEN 'm' THEN 'MATERIALIZED VIEW' WHEN 'S' THEN 'SEQUENCE'\n"
               "                              WHEN 'f' THEN 'FOREIGN TABLE' WHEN 'c' THEN 'TYPE' ELSE 'TABLE' END AS kind,\n"
               "               format('%I.%I', n.nspname, c.relname) AS name\n"
               "        FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace\n"
               "        WHERE n.nspname = %4 AND c.relkind IN ('r', 'p', 'v', 'm', 'S', 'f', 'c') AND %1\n"
               "        UNION ALL\n"
               "        SELECT 'ROUTINE', format('%I.%I(%s)', n.nspname, p.proname, pg_get_function_identity_arguments(p.oid))\n"
               "        FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace\n"
               "        WHERE n.nspname = %4 AND %2\n"
               "        UNION ALL\n"
               "        SELECT 'TYPE', format('%I.%I', n.nspname, t.typname)\n"
               "        FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace\n"
               "        WHERE n.nspname = %4 AND t.typtype IN ('d', 'e', 'r') AND %3\n"
               "    LOOP\n"
               "        EXECUTE format('DROP %s IF EXISTS %s CASCADE', object.kind, object.name);\n"
               "    END LOOP;\n"
               "END\n"
               "$$;")
        .arg(ownObjects(QStringLiteral("pg_class"), QStringLiteral("c")), ownObjects(QStringLiteral("pg_proc"), QStringLiteral("p")),
             ownObjects(QStringLiteral("pg_type"), QStringLiteral("t")), literal(server_session::kSchema));
}

// For example, a]b becomes [a]]b].
QString bracketed(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char(']'), QStringLiteral("]]"));
    return QLatin1Char('[') + quoted + QLatin1Char(']');
}

} // namespace

QStringList dumpArguments(const ConnectionSpec &server, const QString &file)
{
    QStringList arguments{QStringLiteral("--format=custom"), QStringLiteral("--no-tablespaces")};
    if (!file.isEmpty())
        arguments << QStringLiteral("--file=") + file;
    return arguments + connectionArguments(server);
}

// No --dbname is given, so pg_restore writes the script to standard output instead of running it.
// With --single-transaction that script carries the BEGIN and COMMIT on which the drops rely. The
// absolute path starts with a slash and cannot be read as an option.
QStringList restoreArguments(const QString &file)
{
    return QStringList{QStringLiteral("--clean"),         QStringLiteral("--if-exists"),
                       QStringLiteral("--single-transaction"), QStringLiteral("--exit-on-error"),
                       QStringLiteral("--no-tablespaces"), QStringLiteral("--file=-"),
                       QFileInfo(file).absoluteFilePath()};
}

// psql carries out --command and --file in the order given, so the drops must stand before the
// script read from standard input. ON_ERROR_STOP makes the first failing statement end psql with
// an error code; without it psql would go on and report success.
QStringList loadArguments(const ConnectionSpec &server)
{
    return QStringList{QStringLiteral("--no-psqlrc"), QStringLiteral("--quiet"), QStringLiteral("--output=/dev/null"),
                       QStringLiteral("--set=ON_ERROR_STOP=1"),
                       QStringLiteral("--command=") + dropEverything(), QStringLiteral("--file=-")}
           + connectionArguments(server);
}

// The version and time zone come from the server itself, over a connection of its own. The version
// is the number form, such as 160004 for 16.4, which settings() takes as an int. No value means
// that connecting or the query failed, with the reason set.
std::optional<QString> sessionOptions(const ConnectionSpec &server, QString *reason)
{
    Transaction session(QStringLiteral("server tools"));
    const std::optional<Row> row = session.connect(server)
        ? session.selectOne(QStringLiteral("SELECT pg_catalog.current_setting('server_version_num') AS version, "
                                           "pg_catalog.current_setting('TimeZone') AS zone"))
        : std::nullopt;
    if (!row) {
        *reason = session.sqlerrtext;
        return std::nullopt;
    }
    QList<server_session::Setting> settings = server_session::settings(row->text(QStringLiteral("version")).toInt());
    settings.append({QStringLiteral("TimeZone"), row->text(QStringLiteral("zone"))});
    return server_session::startupOptions(settings);
}

QProcessEnvironment toolEnvironment(const ConnectionSpec &server, const QString &session)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A password inherited from the program's own environment must not stand in for one that the
    // connection leaves empty.
    environment.remove(QStringLiteral("PGPASSWORD"));
    if (!server.password.isEmpty())
        environment.insert(QStringLiteral("PGPASSWORD"), server.password);
    environment.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("15"));
    // The PC's own zone would come after the options and replace the database's.
    environment.remove(QStringLiteral("PGTZ"));
    // Set even when empty, so that inherited options do not reach the tool.
    environment.insert(QStringLiteral("PGOPTIONS"), session);
    return environment;
}

backup_files::Result dump(const ConnectionSpec &server, const QString &file, const backup_files::Progress &progress)
{
    const QString target = QFileInfo(file).absoluteFilePath();
    QString reason;
    backup_files::Pending pending = backup_files::pendingFile(target, &reason);
    if (pending.path.isEmpty())
        return failed(reason);
    if (progress)
        progress(QStringLiteral("\r\n正在备份数据库..."));
    const bool done = dumpInto(server, pending.path, &reason);
    // Called after a failed dump too, with done false, so that the pending file is settled on both
    // paths.
    return backup_files::finishPending(std::move(pending), target, done, reason);
}

bool isRestorable(const QString &file, QString *reason)
{
    if (!QFileInfo(file).isFile()) {
        *reason = QStringLiteral("找不到文件 %1").arg(file);
        return false;
    }
    const std::optional<int> version = dumpedVersion(file, reason);
    if (!version)
        return false;
    // Versions from 1 to the program's latest pass: with 12 as the latest, 0 and 13 are refused
    // and 12 is accepted.
    if (*version <= 0) {
        *reason = QStringLiteral("该文件不是本系统的数据库备份");
        return false;
    }
    if (*version > schema::latestVersion()) {
        *reason = QStringLiteral("该文件的数据库版本（%1）比本程序的（%2）新").arg(*version).arg(schema::latestVersion());
        return false;
    }
    return true;
}

backup_files::Result restore(const ConnectionSpec &server, const QString &file, const backup_files::Progress &progress)
{
    QString reason;
    // Checked before anything is sent to the server, so a refused file leaves the database
    // untouched.
    if (!isRestorable(file, &reason))
        return failed(reason);
    if (progress)
        progress(QStringLiteral("\r\n正在恢复数据库..."));
    // The dump's script, which commits only at its end, follows the drops in their open
    // transaction: a script cut short or refused commits nothing.
    QProcess script;
    QProcess load;
    // The pipe has to be set up before either process starts.
    script.setStandardOutputProcess(&load);
    load.setProcessChannelMode(QProcess::MergedChannels);
    const std::optional<QString> session = sessionOptions(server, &reason);
    if (!session)
        return failed(reason);
    const QProcessEnvironment environment = toolEnvironment(server, *session);
    const QDeadlineTimer deadline(kToolTimeoutMs);
    if (!start(load, QStringLiteral("psql"), loadArguments(server), environment, &reason)
        || !start(script, QStringLiteral("pg_restore"), restoreArguments(file), environment, &reason))
        return failed(reason);
    // psql is waited for first, as its end tells whether the load went through. If it failed, no
    // one reads the script any more and pg_restore is killed.
    const bool loaded = finished(load, QStringLiteral("psql"), deadline, &reason);
    if (!loaded)
        script.kill();
    QString scriptReason;
    // Needed even when psql succeeded: if pg_restore breaks off, psql just meets the end of its
    // input and may exit with 0, though nothing was committed.
    const bool written = finished(script, QStringLiteral("pg_restore"), deadline, &scriptReason);
    // When psql failed, its reason is given, since the failure of pg_restore may only come from
    // the kill.
    if (!loaded || !written)
        return failed(loaded ? scriptReason : reason);
    backup_files::Result result;
    result.ok = true;
    result.file = file;
    return result;
}

// The connection that asks is not counted, so 0 means that it is alone. No value means that the
// query failed and must not be taken for 0.
std::optional<int> otherConnections(Transaction &t)
{
    // The server's own workers (autovacuum on a database just written) are no one's connection.
    const auto row = t.selectOne(QStringLiteral("SELECT count(*) AS n FROM pg_stat_activity "
                                                "WHERE datname = current_database() AND pid <> pg_backend_pid() "
                                                "AND backend_type = 'client backend'"));
    // Ends the transaction of the query on both paths, before the row is looked at.
    t.rollback();
    if (!row)
        return std::nullopt;
    return int(row->integer(QStringLiteral("n")));
}

// Only the value 1 selects the fixed name; any other leaves the caller's database.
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
