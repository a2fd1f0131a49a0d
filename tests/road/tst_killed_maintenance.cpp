#include "app/connection.h"
#include "earlier_backup.h"
#include "hotel_builder.h"
#include "invariants.h"
#include "pc_processes.h"
#include "schema/migrations.h"
#include "settings/database/backup_service.h"
#include "settings/database/local_backup.h"
#include "settings/database/server_backup.h"
#include "test_database.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <sys/file.h>

// The program killed (kill -9) in the middle of the database's maintenance. Killed in a restore of
// an earlier backup over today's database: the database is today's or the backup's, never a mix,
// and the restore can then be done. Killed in a backup: the next backup leaves the folder with
// nothing but itself and what another PC is writing there. No tool of either runs on without the
// program.
namespace {

using pcs::kDone;
using pcs::kNotDone;
using pcs::Pcs;
using pcs::Said;

bool server()
{
    return TestDatabase::backend() == QLatin1String("postgres");
}

// --- the PC ------------------------------------------------------------------------------------

// Stops for good once part of the pages are copied.
void stopMidway(const QString &progress)
{
    if (progress.endsWith(QLatin1String("100%")))
        return;
    pcs::tell("paused");
    for (;;)
        QThread::sleep(1);
}

// Restores the backup the argument names over the parent's database, as the maintenance does
// once it has closed its connection. The embedded restore stops midway; the server's waits at
// the parent's lock.
Said restore(const std::function<bool()> &ready)
{
    const ConnectionSpec target = pcs::childTarget();
    db::sqlca().disconnect();
    if (!ready())
        return {};
    const backup_files::Result result = server() ? server_backup::restore(target, pcs::argument(), {})
                                                 : local_backup::restore(pcs::argument(), target.database, stopMidway);
    return {result.ok ? kDone : kNotDone, QString(), result.reason};
}

// Backs the parent's database up into the file the argument names. The embedded backup stops
// midway; the server's dump waits at the parent's lock.
Said backUp(const std::function<bool()> &ready)
{
    const ConnectionSpec target = pcs::childTarget();
    if (!ready())
        return {};
    const backup_files::Result result = server() ? server_backup::dump(target, pcs::argument(), {})
                                                 : local_backup::backup(target.database, pcs::argument(), stopMidway);
    return {result.ok ? kDone : kNotDone, QString(), result.reason};
}

// Commits a few departments, then stops for good: killed there, the database's write-ahead log
// holds commits its file has not taken in.
Said commitAndStop(const std::function<bool()> &ready)
{
    if (!ready())
        return {};
    Transaction &t = db::sqlca();
    for (int n = 1; n <= 10; ++n)
        if (!t.execute(QStringLiteral("INSERT INTO u_rsbm (bh, bmmc) VALUES (?, '部门')"), {QString::number(90 + n)}) || !t.commit())
            return {kNotDone, QString(), t.sqlerrtext};
    pcs::tell("paused");
    for (;;)
        QThread::sleep(1);
}

const std::map<QString, pcs::Role> kRoles{
    {QStringLiteral("restore"), restore}, {QStringLiteral("back up"), backUp}, {QStringLiteral("commit and stop"), commitAndStop}};

// --- the parent --------------------------------------------------------------------------------

// The processes other than this one whose command line holds `needle`.
QList<int> processesWith(const QByteArray &needle)
{
    QList<int> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const int pid = entry.toInt(&isNumber);
        if (!isNumber || pid == QCoreApplication::applicationPid())
            continue;
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains(needle))
            found << pid;
    }
    return found;
}

// The files in the folder of `file`.
QStringList filesBeside(const QString &file)
{
    return QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Whether `condition` holds within `waitMs`.
bool within(int waitMs, const std::function<bool()> &condition)
{
    const QDeadlineTimer deadline(waitMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

qint64 count(Transaction &t, const QString &sql)
{
    const auto row = t.selectOne(sql);
    return row ? row->integer(QStringLiteral("n")) : -1;
}

bool toolsInstalled()
{
    for (const char *tool : {"pg_dump", "pg_restore", "psql"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return false;
    return true;
}

// A connection that holds `table` in `mode` on the server, so that a tool taking it waits; the
// server's connections of the killed PC gone once it lets go.
struct Holder {
    Transaction t{QStringLiteral("holder")};
    bool hold(const ConnectionSpec &target, const QString &table, const QString &mode)
    {
        return t.connect(target) && t.execute(QStringLiteral("LOCK TABLE %1 IN %2 MODE").arg(table, mode));
    }
    bool someoneWaits()
    {
        return within(20000, [&] {
            return count(t, QStringLiteral("SELECT COUNT(*) AS n FROM pg_locks WHERE NOT granted AND locktype = 'relation' "
                                           "AND database = (SELECT oid FROM pg_database WHERE datname = current_database())"))
                   > 0;
        });
    }
    bool letGo()
    {
        t.rollback();
        const bool alone = within(20000, [&] {
            return count(t, QStringLiteral("SELECT COUNT(*) AS n FROM pg_stat_activity "
                                           "WHERE datname = current_database() AND pid <> pg_backend_pid()"))
                   == 0;
        });
        t.rollback();
        t.disconnect();
        return alone;
    }
};

// Whether a tool started for the database `target` still runs, `waitMs` after the program ended.
bool toolRunsOn(const ConnectionSpec &target, int waitMs = 5000)
{
    const QByteArray tool = "--dbname=" + target.database.toUtf8();
    return !within(waitMs, [&] { return processesWith(tool).isEmpty(); });
}

} // namespace

class KilledMaintenanceTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        if (server() && !toolsInstalled())
            QSKIP("the PostgreSQL tools are not installed on this machine");
    }

    void restoreKilledMidway()
    {
        QTemporaryDir folder;
        const earlier_backup::Made earlier = earlier_backup::make(folder.path());
        QVERIFY2(earlier.problem.isEmpty(), qPrintable(earlier.problem));

        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        fixtures::Hotel(t).floor(QStringLiteral("一楼")).room(QStringLiteral("101")).terminal(QStringLiteral("总台9"));
        QVERIFY(t.execute(QStringLiteral("INSERT INTO u_rsbm (bh, bmmc) VALUES ('01', '客房部')")) && t.commit());
        const QMap<QString, qint64> today = earlier_backup::tablesAndRows(t);
        QVERIFY(today != earlier.held);

        // On the server another connection holds a table the restore drops, so that the restore
        // waits in the middle of its transaction.
        Holder holder;
        if (server())
            QVERIFY2(holder.hold(database.connectionSpec(), QStringLiteral("u_zdszb"), QStringLiteral("ACCESS SHARE")),
                     qPrintable(holder.t.sqlerrtext));
        // The program's own connection is closed before a restore of the embedded file: one
        // still holding the file open refuses it.
        if (!server())
            t.disconnect();
        {
            Pcs running(database.connectionSpec());
            running.start({{QStringLiteral("restore"), earlier.file}}, std::nullopt);
            if (server()) {
                QVERIFY(running.waitFor(0, "ready"));
                QVERIFY2(holder.someoneWaits(), "the restore did not reach the held table");
            } else {
                QVERIFY2(running.waitFor(0, "paused"), qPrintable(Pcs::describe(running.finish(1000))));
                QVERIFY(QFile::exists(database.connectionSpec().database + QStringLiteral("-journal")));
            }
            running.kill(0);
            running.finish(1000);
        }
        QVERIFY2(!toolRunsOn(database.connectionSpec()), "a tool of the restore runs on");
        QVERIFY2(within(5000, [&] { return processesWith(QFile::encodeName(earlier.file)).isEmpty(); }), "a tool of the restore runs on");
        if (server()) {
            t.disconnect();
            QVERIFY2(holder.letGo(), "the killed restore's connection stays");
        }
        QVERIFY(t.connect(database.connectionSpec()));

        // Today's database or the backup's, whole.
        const QMap<QString, qint64> after = earlier_backup::tablesAndRows(t);
        QVERIFY2(after == today || after == earlier.held, "the database holds a mix of today's and the backup's");
        QString error;
        QVERIFY2(connection::open(t, database.connectionSpec(), &error), qPrintable(error));
        REQUIRE_BOOKS_BALANCE(t);

        // The restore done again goes through, and the start after it upgrades the backup.
        t.disconnect();
        const backup_files::Result again = server() ? server_backup::restore(database.connectionSpec(), earlier.file, {})
                                                    : local_backup::restore(earlier.file, database.connectionSpec().database, {});
        QVERIFY2(again.ok, qPrintable(again.reason));
        QVERIFY2(connection::open(t, database.connectionSpec(), &error), qPrintable(error));
        QCOMPARE(schema::installedVersion(t), schema::latestVersion());
        QCOMPARE(earlier_backup::tablesAndRows(t), earlier.upgraded);
        REQUIRE_BOOKS_BALANCE(t);
    }

    // A backup and a restore of the embedded file leave nothing beside either file, and the
    // restore gives back exactly the backup, also over a database whose write-ahead log holds the
    // commits of a PC killed before the file took them in.
    void restoreReplacesTheDatabaseWhole()
    {
        if (server())
            QSKIP("the embedded database file");
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        fixtures::Hotel(t).floor(QStringLiteral("一楼")).room(QStringLiteral("101")).terminal(QStringLiteral("总台9"));
        const ConnectionSpec target = database.connectionSpec();
        QTemporaryDir folder;
        backup_service::installLink(
            {.localDatabaseFile = [target] { return target.database; }, .server = [target] { return target; }, .reconnect = {}});
        const backup_files::Result backup = backup_service::backupInto(folder.path(), {});
        backup_service::installLink({});
        QVERIFY2(backup.ok, qPrintable(backup.reason));
        const QMap<QString, qint64> backedUp = earlier_backup::tablesAndRows(t);
        const QStringList backupAlone{QFileInfo(backup.file).fileName()};
        QCOMPARE(filesBeside(backup.file), backupAlone);

        t.disconnect();
        {
            Pcs running(target);
            running.start({{QStringLiteral("commit and stop"), QString()}}, std::nullopt);
            QVERIFY2(running.waitFor(0, "paused"), qPrintable(Pcs::describe(running.finish(1000))));
            running.kill(0);
            running.finish(1000);
        }
        QVERIFY2(QFileInfo(target.database + QStringLiteral("-wal")).size() > 0, "the killed PC's commits are not in a log");

        const backup_files::Result restored = local_backup::restore(backup.file, target.database, {});
        QVERIFY2(restored.ok, qPrintable(restored.reason));
        QCOMPARE(filesBeside(target.database), QStringList{QFileInfo(target.database).fileName()});
        QCOMPARE(filesBeside(backup.file), backupAlone);
        QVERIFY(t.connect(target));
        QCOMPARE(earlier_backup::tablesAndRows(t), backedUp);
        REQUIRE_BOOKS_BALANCE(t);
    }

    void backupKilledMidway()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        fixtures::Hotel(t).floor(QStringLiteral("一楼")).room(QStringLiteral("101")).terminal(QStringLiteral("总台9"));
        const ConnectionSpec target = database.connectionSpec();
        QTemporaryDir folder;
        const QString extension = server() ? QStringLiteral(".backup") : QStringLiteral(".MKB");
        const QString killed = backup_files::newBackupPath(folder.path(), extension);

        // On the server another connection holds a table, so that the dump waits for it.
        Holder holder;
        if (server())
            QVERIFY2(holder.hold(target, QStringLiteral("u_zdszb"), QStringLiteral("ACCESS EXCLUSIVE")), qPrintable(holder.t.sqlerrtext));
        {
            Pcs running(target);
            running.start({{QStringLiteral("back up"), killed}}, std::nullopt);
            if (server()) {
                QVERIFY(running.waitFor(0, "ready"));
                QVERIFY2(holder.someoneWaits(), "the dump did not reach the held table");
            } else {
                QVERIFY2(running.waitFor(0, "paused"), qPrintable(Pcs::describe(running.finish(1000))));
            }
            QVERIFY(QFile::exists(killed + QStringLiteral(".pending")));
            running.kill(0);
            running.finish(1000);
        }
        QVERIFY2(!toolRunsOn(target), "the dump runs on");
        if (server()) {
            t.disconnect();
            QVERIFY2(holder.letGo(), "the killed dump's connection stays");
            QVERIFY(t.connect(target));
        }

        // Another PC is writing a backup into the folder meanwhile: its pending file is held.
        const QString elsewhere = backup_files::newBackupPath(folder.path(), extension) + QStringLiteral(".pending");
        QFile written(elsewhere);
        QVERIFY(written.open(QIODevice::WriteOnly) && ::flock(written.handle(), LOCK_EX | LOCK_NB) == 0);

        // The next backup into the folder: the killed one's file has gone, the one being written
        // elsewhere stays.
        backup_service::installLink(
            {.localDatabaseFile = [target] { return target.database; }, .server = [target] { return target; }, .reconnect = {}});
        const backup_files::Result next = backup_service::backupInto(folder.path(), {});
        backup_service::installLink({});
        QVERIFY2(next.ok, qPrintable(next.reason));
        QStringList left{QFileInfo(next.file).fileName(), QFileInfo(elsewhere).fileName()};
        left.sort();
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), left);
        REQUIRE_BOOKS_BALANCE(t);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (pcs::isChild())
        return pcs::runChild(kRoles);
    KilledMaintenanceTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killed_maintenance.moc"
