/*
 * Exercises backing up, restoring and initialising the database from the maintenance window,
 * against either the embedded database file or a PostgreSQL server; tests that suit only one of
 * them skip on the other. A Desk supplies the database, the scripted choosers and server window,
 * the queued answers and the fake pauses, and all of these must be set before the click that uses
 * them, because the click runs through the whole action. The marker row often serves as the
 * measure: written after a backup, it is gone when a restore has worked and still there when one
 * was refused. The names, statements and tool arguments are checked directly, without a Desk.
 */
#include "earlier_backup.h"
#include "invariants.h"
#include "maintenance_desk.h"
#include "test_server.h"
#include "schema/migrations.h"
#include "settings/database/backup_files.h"
#include "settings/database/server_backup.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_imflatbutton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <vector>
#include <sys/file.h>
#include <sys/resource.h>

// 数据库维护 as the administrator uses it: from the item of 系统维护, backing up into the backup
// folder and restoring from a backup; in server mode through 网络版数据库备份及恢复.
using namespace maintenance;

namespace {

// The desk's clock starts at this second, so its backup names begin with 20261221090507 and differ
// only in the number that follows, unless a test advances the clock.
const QDateTime kNow = at(QStringLiteral("2026-12-21 09:05:07"));

// All three programs are needed for a dump and its restore: a single one missing from the search
// path makes the answer false.
bool toolsInstalled()
{
    for (const char *tool : {"pg_dump", "pg_restore", "psql"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return false;
    return true;
}

// While it lives, the file system takes no more than `bytes` of any file this program writes (its
// file size limit), and refuses the rest as a full disk refuses it.
struct RoomFor {
    // Holds both the soft and the hard limit as they were, for the destructor to put back.
    rlimit before{};
    void (*signalBefore)(int) = nullptr;
    // The signal is ignored before the limit is lowered, because SIGXFSZ ends the process by
    // default. Once it is ignored, a write beyond the limit fails with an error instead. Limit and
    // ignored signal also pass to processes started meanwhile, so they bind pg_dump too.
    explicit RoomFor(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &before);
        signalBefore = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = before;
        // Only the soft limit goes down. A lowered hard limit could not be raised again by an
        // ordinary user, and the rest of the tests would run under it.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The reverse order of the constructor: the limit is lifted while the signal is still ignored,
    // so no write in between can end the process.
    ~RoomFor()
    {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, signalBefore);
    }
};

// The texts the message panel showed, in order, each as it was painted.
struct PanelWatch : QObject {
    // Not owned. The label has to outlive the watch, whose destructor still takes its filter off
    // it.
    QLabel *panel;
    QStringList shown;
    explicit PanelWatch(QLabel *watched) : panel(watched) { panel->installEventFilter(this); }
    ~PanelWatch() override { panel->removeEventFilter(this); }
    // Sees the paint event before the label does and returns false so that the label still paints.
    // Repeated paints of one text count once, but a text that comes back after another is listed
    // again. A text replaced before any paint is not listed.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && (shown.isEmpty() || shown.last() != panel->text()))
            shown << panel->text();
        return false;
    }
};

// The names in `folder` that a backup left half done: pending files and journals.
QStringList halfDone(const QString &folder)
{
    // SQLite gives its rollback journal the ending -journal. Hidden files are included so that a
    // name beginning with a dot is found as well.
    return QDir(folder).entryList({QStringLiteral("*.pending"), QStringLiteral("*-journal")}, QDir::Files | QDir::Hidden);
}

} // namespace

class DatabaseBackupTest : public QObject {
    Q_OBJECT
private slots:
    void backupNames_data();
    void backupNames();
    void serverStatements_data();
    void serverStatements();
    void toolArgumentsHoldNoPassword();

    void backsUpAndRestoresTheEmbeddedDatabase();
    void refusesFilesThatAreNoBackupOfOurs_data();
    void refusesFilesThatAreNoBackupOfOurs();
    void aBusyDatabaseIsNotRestored();
    void aFailedSafetyBackupStopsTheRestore();
    void theFolderChooserAndTheDefaultFolder();
    void aMissingDatabaseFileIsReported();
    void theBackupTellsEachStepOnItsPanel_data();
    void theBackupTellsEachStepOnItsPanel();
    void theTextsAroundTheClosedConnectionStayASecond_data();
    void theTextsAroundTheClosedConnectionStayASecond();
    void aFolderThatCannotBeWrittenIsNamedWithTheReason_data();
    void aFolderThatCannotBeWrittenIsNamedWithTheReason();
    void restoreNeedsTheMaintenanceRightAtTheAction();
    void initialisesOnlyAfterBothAnswersAndASafetyBackup_data();
    void initialisesOnlyAfterBothAnswersAndASafetyBackup();

    void anEarlierBackupGivesBackExactlyItsDatabase();
    void theServerRefusesDumpsThatAreNoBackupOfOurs_data();
    void theServerRefusesDumpsThatAreNoBackupOfOurs();
    void aServerRestoreRefusedPartWayChangesNothing();

    void dumpsAndRestoresTheServerDatabase();
    void theDatabasesClientEncodingChangesNoBackup();
    void theServerRestoreKeepsToTheProgramsSchema_data();
    void theServerRestoreKeepsToTheProgramsSchema();
    void aBackupLoadsOnAServerWithoutItsTablespaces_data();
    void aBackupLoadsOnAServerWithoutItsTablespaces();
    void anotherConnectionRefusesTheServerRestore();
    void anExistingFileAnsweredNoWritesNothing();
    void aBackupOfTheSameSecondLeavesTheOthersAlone();
};

void DatabaseBackupTest::backupNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    const QString sep = QDir::separator();
    // The number follows the seconds without padding: 7 gives 202612210905077 and 42 gives
    // 2026122109050742, so the names differ in length.
    QTest::newRow("plain") << "/data/bak" << 7 << "/data/bak" << "/data/bak" + sep + "202612210905077.MKB";
    QTest::newRow("trailing separator") << "/data/bak/" << 42 << "/data/bak" << "/data/bak" + sep + "2026122109050742.MKB";
    QTest::newRow("blanks around") << "  /data/bak  " << 99 << "/data/bak" << "/data/bak" + sep + "2026122109050799.MKB";
    // The expected path goes through toNativeSeparators because the result depends on the
    // platform: outside Windows the backslashes are ordinary characters and stay.
    QTest::newRow("trailing backslash") << "D:\\bak\\" << 1 << "D:\\bak" << QDir::toNativeSeparators("D:\\bak") + sep + "202612210905071.MKB";
    // cleanFolder takes one separator off "/data//" and leaves "/data/"; joining adds one again,
    // so the path keeps two in a row.
    QTest::newRow("only one separator removed") << "/data//" << 5 << "/data/" << "/data" + sep + sep + "202612210905075.MKB";
}

void DatabaseBackupTest::backupNames()
{
    QFETCH(QString, typed);
    QFETCH(int, number);
    QFETCH(QString, folder);
    QFETCH(QString, path);
    QCOMPARE(backup_files::cleanFolder(typed), folder);
    QCOMPARE(backup_files::join(folder, backup_files::fileName(kNow, number)), path);
    // The number is random, so one draw would prove little; 200 draws make a value outside 1 to 99
    // likely to show.
    for (int i = 0; i < 200; ++i) {
        const int n = backup_files::randomNumber();
        QVERIFY(n >= 1 && n <= 99);
    }
}

void DatabaseBackupTest::serverStatements_data()
{
    QTest::addColumn<int>("ykt");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("backup");
    QTest::addColumn<QString>("restore");
    QTest::newRow("main database") << 0 << "D:\\bak\\a.bak" << "BACKUP DATABASE [tavrinel] TO DISK = 'D:\\bak\\a.bak'"
                                   << "RESTORE DATABASE [tavrinel] FROM DISK = 'D:\\bak\\a.bak'";
    // Only ykt 1 selects the other database. The cases with 0 and 2 both end at the name passed
    // in.
    QTest::newRow("one-card database") << 1 << "x.bak" << "BACKUP DATABASE [sarnidy] TO DISK = 'x.bak'"
                                       << "RESTORE DATABASE [sarnidy] FROM DISK = 'x.bak'";
    // Each quote in the path is doubled, so o'neil becomes o''neil and the quote before the
    // semicolon cannot end the literal: the rest of the path stays text.
    QTest::newRow("quote in the path") << 2 << "D:\\o'neil\\'; DROP--.bak"
                                       << "BACKUP DATABASE [tavrinel] TO DISK = 'D:\\o''neil\\''; DROP--.bak'"
                                       << "RESTORE DATABASE [tavrinel] FROM DISK = 'D:\\o''neil\\''; DROP--.bak'";
}

void DatabaseBackupTest::serverStatements()
{
    QFETCH(int, ykt);
    QFETCH(QString, path);
    QFETCH(QString, backup);
    QFETCH(QString, restore);
    const QString database = server_backup::targetDatabase(ykt, QStringLiteral("tavrinel"));
    QCOMPARE(server_backup::backupStatement(database, path), backup);
    QCOMPARE(server_backup::restoreStatement(database, path), restore);
    QCOMPARE(server_backup::useMaster(), QStringLiteral("EXEC('USE master')"));
}

void DatabaseBackupTest::toolArgumentsHoldNoPassword()
{
    ConnectionSpec server;
    server.driver = QStringLiteral("QPSQL");
    server.host = QStringLiteral("db.local");
    server.port = 5433;
    server.user = QStringLiteral("hotel");
    server.password = kPassword;
    server.database = QStringLiteral("tavrinel");
    // dumpArguments and loadArguments take the server, restoreArguments only the file, so the
    // connection enters the restore with the load step.
    const QStringList dump = server_backup::dumpArguments(server, QStringLiteral("/b/x.bak"));
    const QStringList restore = server_backup::restoreArguments(QStringLiteral("/b/x.bak"));
    const QStringList load = server_backup::loadArguments(server);
    // The arguments are joined first so that the password is also found inside a longer argument,
    // such as a connection string. Arguments of a running process can be read by other users of
    // the machine.
    QVERIFY(!dump.join(QLatin1Char(' ')).contains(kPassword));
    QVERIFY(!restore.join(QLatin1Char(' ')).contains(kPassword));
    QVERIFY(!load.join(QLatin1Char(' ')).contains(kPassword));
    QVERIFY(dump.contains(QStringLiteral("--format=custom")));
    // --clean with --if-exists drops what the dump will create without failing on what is absent,
    // and --single-transaction undoes the whole restore if one statement fails.
    // aServerRestoreRefusedPartWayChangesNothing depends on the last one.
    for (const char *option : {"--clean", "--if-exists", "--single-transaction"})
        QVERIFY(restore.contains(QLatin1String(option)));
    QVERIFY(load.contains(QStringLiteral("--dbname=tavrinel")));
    // PGPASSWORD is the variable from which PostgreSQL's client programs take the password, so the
    // tools need no prompt and no argument.
    QCOMPARE(server_backup::toolEnvironment(server, QString()).value(QStringLiteral("PGPASSWORD")), kPassword);
    // With no password the variable must be absent altogether, not present and blank.
    server.password.clear();
    QVERIFY(!server_backup::toolEnvironment(server, QString()).contains(QStringLiteral("PGPASSWORD")));
}

void DatabaseBackupTest::backsUpAndRestoresTheEmbeddedDatabase()
{
    if (postgres())
        QSKIP("the embedded database file");
    Desk desk(kNow);
    REQUIRE_DATABASE(desk.database);
    QPointer<w_database> w = desk.open();
    QVERIFY(w);
    QCOMPARE(w->cb_2->text(), QStringLiteral("开始备份"));
    QCOMPARE(w->sle_1->toolTip(), QDir::toNativeSeparators(desk.backupFolder()));
    // Opening the window must not create the folder; the first backup does.
    QVERIFY(!QFileInfo::exists(desk.backupFolder()));
    QVERIFY(driver::click(w->cb_2));
    QCOMPARE(desk.messages.last().text, QStringLiteral("数据库备份完毕！"));
    QCOMPARE(desk.backups().size(), 1);
    const QString backup = desk.backupFolder() + QLatin1Char('/') + desk.backups().first();
    QVERIFY(desk.backups().first().startsWith(QStringLiteral("20261221090507")));
    QVERIFY(desk.backups().first().endsWith(QStringLiteral(".MKB")));
    // In Qt's permission bits 0x0070 is the group and 0x0007 everybody else, so the mask leaves
    // zero only when no one but the owner has access. The database file holds the hotel's data,
    // hence the same check on the file itself.
    QCOMPARE(QFileInfo(desk.backupFolder()).permissions() & 0x0077, QFile::Permissions());
    QCOMPARE(QFile::permissions(backup) & 0x0077, QFile::Permissions());

    // Written after the backup: the restore takes it away, the safety backup keeps it.
    QVERIFY(desk.addMarker());
    desk.page(*w, 2);
    QCOMPARE(w->cb_2->text(), QStringLiteral("开始还原"));
    // On the restore page the button for the default folder is hidden and the one for choosing a
    // folder is disabled.
    QVERIFY(!w->cb_1->isVisible() && !w->cb_4->isEnabled());
    desk.messages.clear();
    // Three seconds later the safety backup's name begins with 20261221090510 and sorts after the
    // first one. The check below relies on that when it takes the last name as the safety backup.
    desk.server.advance(3);
    QVERIFY(desk.restoreFrom(*w, backup));
    QCOMPARE(desk.files.titles(), QStringList{QStringLiteral("选择打算恢复的文件")});
    // The question and the closing message. The question's default is button 2, No, so Enter alone
    // never restores.
    QCOMPARE(desk.messages.count(), 2);
    QCOMPARE(desk.messages.boxes().first().defaultButton, 2);
    QCOMPARE(desk.messages.last().text, QStringLiteral("数据库恢复完毕，请重新登录（推荐重新启动）"));
    QVERIFY(!program::hasEnded());
    QVERIFY(db::sqlca().isConnected());
    QCOMPARE(desk.markers(), 0);
    // Asked through the program's own connection, which the restore closed and opened again: it
    // must be usable, not merely reported as connected.
    QVERIFY(db::sqlca().selectOne(kMarkerCount, {kMarker}));

    // The safety backup holds the database as it was before the restore.
    QCOMPARE(desk.backups().size(), 2);
    const QString safety = desk.backupFolder() + QLatin1Char('/') + desk.backups().last();
    // The safety backup is a complete database, so it opens through a connection of its own like
    // any other file.
    Transaction reader(QStringLiteral("safety"));
    ConnectionSpec file;
    file.database = safety;
    QVERIFY(reader.connect(file));
    const auto row = reader.selectOne(QStringLiteral("SELECT count(*) AS n FROM u_zdszb WHERE zdh = ?"), {kMarker});
    QVERIFY(row);
    QCOMPARE(row->integer(QStringLiteral("n")), 1);
}

void DatabaseBackupTest::refusesFilesThatAreNoBackupOfOurs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("not a database") << "text";
    QTest::newRow("another program's database") << "foreign";
    QTest::newRow("a newer schema") << "newer";
}

void DatabaseBackupTest::refusesFilesThatAreNoBackupOfOurs()
{
    if (postgres())
        QSKIP("the embedded database file");
    QFETCH(QString, kind);
    Desk desk(kNow);
    REQUIRE_DATABASE(desk.database);
    QVERIFY(desk.addMarker());
    const QString file = desk.settings.programFolder() + QStringLiteral("/chosen.MKB");
    // The text begins like the header of a SQLite file but goes on with a question mark, so a look
    // at the first few letters would not be enough to refuse it.
    if (kind == QLatin1String("text")) {
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write(QByteArray("SQLite format 3? no, a note of the night shift\n").repeated(100));
    } else {
        // Copied as the program backs it up: the file of a connected database lacks its log.
        QVERIFY(local_backup::backup(desk.database.connectionSpec().database, file, {}).ok);
        Transaction edit(QStringLiteral("edit"));
        ConnectionSpec target;
        target.database = file;
        QVERIFY(edit.connect(target));
        // Either way the file is a genuine backup with one difference: a version one above the
        // newest it knows, or the version table missing. The refusal can therefore only come from
        // the version check.
        QVERIFY(kind == QLatin1String("newer")
                    ? edit.execute(QStringLiteral("INSERT INTO db_schema_version (version, description) SELECT MAX(version) + 1, 'later' FROM db_schema_version"))
                    : edit.execute(QStringLiteral("DROP TABLE db_schema_version")));
        QVERIFY(edit.commit());
    }
    // The database file's bytes, read before the window opens, so that a refused restore can be
    // shown to have left the file exactly alike. What still sits in the log is not in these bytes,
    // which is why the marker is counted as well.
    const QByteArray live = [&] {
        QFile f(desk.database.connectionSpec().database);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QPointer<w_database> w = desk.open();
    QVERIFY(w);
    QVERIFY(desk.restoreFrom(*w, file));
    QVERIFY2(desk.messages.last().text.startsWith(QStringLiteral("数据库恢复出错！\n")), qPrintable(desk.messages.last().text));
    // Longer than the fixed opening, so a reason must follow it.
    QVERIFY(desk.messages.last().text.size() > QStringLiteral("数据库恢复出错！\n").size());
    QCOMPARE(desk.messages.last().title, QStringLiteral("提示false"));
    QCOMPARE(desk.messages.last().icon, msg::Icon::Information);
    // The chosen file is examined before the safety backup, so a refused one leaves no backup
    // behind.
    QVERIFY(desk.backups().isEmpty());
    QVERIFY(db::sqlca().isConnected());
    QCOMPARE(desk.markers(), 1);
    QFile after(desk.database.connectionSpec().database);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), live);
}

void DatabaseBackupTest::aBusyDatabaseIsNotRestored()
{
    if (postgres())
        QSKIP("the embedded database file");
    Desk desk(kNow);
    REQUIRE_DATABASE(desk.database);
    QPointer<w_database> w = desk.open();
    QVERIFY(w);
    QVERIFY(driver::click(w->cb_2));
    const QString backup = desk.backupFolder() + QLatin1Char('/') + desk.backups().first();
    QVERIFY(desk.addMarker());

    // Another PC is in the middle of reading the file.
    {
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-pc"));
    other.setDatabaseName(desk.database.connectionSpec().database);
    QVERIFY(other.open());
    QSqlQuery read(other);
    // In SQLite a plain BEGIN takes no lock yet. The SELECT with its first row fetched does, and
    // the open transaction then keeps it while the restore tries.
    QVERIFY(read.exec(QStringLiteral("BEGIN")));
    QVERIFY(read.exec(QStringLiteral("SELECT count(*) FROM u_zdszb")) && read.next());
    desk.messages.clear();
    QVERIFY(desk.restoreFrom(*w, backup));
    QVERIFY2(desk.messages.last().text.startsWith(QStringLiteral("数据库恢复出错！\n")), qPrintable(desk.messages.last().text));
    QVERIFY(desk.messages.last().text.contains(QStringLiteral("其他连接")));
    QVERIFY(db::sqlca().isConnected());
    // The pending SELECT is finished before the ROLLBACK that ends its transaction.
    read.finish();
    QVERIFY(read.exec(QStringLiteral("ROLLBACK")));
    }
    // Outside the block on purpose: Qt wants every QSqlDatabase and QSqlQuery of a connection gone
    // before its name is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("other-pc"));
    QCOMPARE(desk.markers(), 1);
}

void DatabaseBackupTest::aFailedSafetyBackupStopsTheRestore()
{
    if (postgres())
        QSKIP("the embedded database file");
    Desk desk(kNow);
    REQUIRE_DATABASE(desk.database);
    QPointer<w_database> w = desk.open();
    QVERIFY(w);
    const QString chosen = desk.settings.programFolder() + QStringLiteral("/chosen");
    QVERIFY(QDir().mkpath(chosen));
    // The backup to restore from goes into a chosen folder, because the default backup folder must
    // not exist yet when it is blocked below.
    desk.folders.answer = chosen;
    QVERIFY(driver::click(w->cb_4));
    QVERIFY(driver::click(w->cb_2));
    const QString backup = chosen + QLatin1Char('/') + QDir(chosen).entryList(QDir::Files).value(0);
    QVERIFY(desk.addMarker());
    // Works only while the backup folder is not there: a file cannot be created under the name of
    // an existing folder.
    QVERIFY(desk.blockBackupFolder());
    desk.messages.clear();
    QVERIFY(desk.restoreFrom(*w, backup));
    // The message is in two layers: the restore's own failure, then the failed safety backup as
    // its cause.
    QVERIFY2(desk.messages.last().text.startsWith(QStringLiteral("数据库恢复出错！\n自动备份当前数据库失败：")),
             qPrintable(desk.messages.last().text));
    QVERIFY(db::sqlca().isConnected());
    QCOMPARE(desk.markers(), 1);
}

void DatabaseBackupTest::theFolderChooserAndTheDefaultFolder()
{
    if (postgres())
        QSKIP("the embedded database file");
    Desk desk(kNow);
    REQUIRE_DATABASE(desk.database);
    QPointer<w_database> w = desk.open();
    QVERIFY(w);
    const QString before = w->sle_1->toolTip();
    // A choice of blanks only counts as no choice and leaves the folder as it was.
    desk.folders.answer = QStringLiteral("   ");
    QVERIFY(driver::click(w->cb_4));
    QCOMPARE(desk.folders.captions, QStringList{QStringLiteral("请选择备份到...")});
    QCOMPARE(w->sle_1->toolTip(), before);

    // A folder too long for the field shows shortened in its middle, whole in the tooltip.
    const QString name = QStringLiteral("/nightly-backups-of-the-front-desk-and-the-back-office-kept-for-a-year");
    const QString chosen = desk.settings.programFolder() + name + QLatin1Char('/');
    QVERIFY(QDir().mkpath(chosen));
    // Leading blanks and a closing separator are both there to be removed: the tooltip below is
    // compared with the bare path.
    desk.folders.answer = QStringLiteral("  ") + chosen;
    QVERIFY(driver::click(w->cb_4));
    QVERIFY(driver::click(w->cb_2));
    QCOMPARE(desk.messages.last().text, QStringLiteral("数据库备份完毕！"));
    QCOMPARE(w->sle_1->toolTip(), QDir::toNativeSeparators(desk.settings.programFolder() + name));
    // 0x2026 is the ellipsis that stands for the part left out of the middle.
    QVERIFY(w->sle_1->text().contains(QChar(0x2026)));
    QVERIFY(w->sle_1->fontMetrics().horizontalAdvance(w->sle_1->text()) < w->sle_1->contentsRect().width());
    // The backup has to go to the whole path. The shortened text in the field names no real
    // folder.
    QCOMPARE(QDir(chosen).entryList(QDir::Files).size(), 1);

    // cb_1 goes back to the default backup folder.
    QVERIFY(driver::click(w->cb_1));
    QCOMPARE(w->sle_1->toolTip(), before);
    desk.page(*w, 0);
    QCOMPARE(w->cb_2->text(), QStringLiteral("开始初始化"));
    QVERIFY(!w->cb_4->isVisible() && !w->sle_1->isVisible());
}

void DatabaseBackupTest::aMissingDatabaseFileIsReported()
{
    if (postgres())
        QSKIP("the embedded database file");
    Desk desk(kNow);
    REQUIRE_DATABASE(desk.database);
    // Replaces the path that the Desk's constructor wrote to the registry. It has to happen before
    // the click, as the backup looks the file up there; the program's own connection stays on the
    // real database.
    registry::set(Desk::connection_key(), QStringLiteral("DatabaseFile"), desk.settings.programFolder() + QStringLiteral("/gone.db"));
    QPointer<w_database> w = desk.open();
    QVERIFY(w);
    QVERIFY(driver::click(w->cb_2));
    QCOMPARE(desk.messages.texts(), QStringList{QStringLiteral("找不到数据库文件或数据库文件名为空！")});
    // The panel must be taken away on the failing path too, or it would go on covering the window.
    QVERIFY(!w->st_msg->isVisible());
    QVERIFY(desk.backups().isEmpty());
    QVERIFY(db::sqlca().isConnected());
}

void DatabaseBackupTest::theBackupTellsEachStepOnItsPanel_data()
{
    QTest::addColumn<bool>("fileFound");
    QTest::newRow("the database file found") << true;
    QTest::newRow("no database file") << false;
}

// The panel shows each step of the backup as it comes: the connection, the wait, the search for
// the database, the copy as it goes, the writing; without the database file it stops at the
// search. In server mode the server's window does the backup and the panel stays hidden.
void DatabaseBackupTest::theBackupTellsEachStepOnItsPanel()
{
    QFETCH(bool, fileFound);
    Desk desk(kNow);
    REQUIRE_DATABASE(desk.database);
    if (!fileFound)
        registry::set(Desk::connection_key(), QStringLiteral("DatabaseFile"), desk.settings.programFolder() + QStringLiteral("/gone.db"));
    QPointer<w_database> w = desk.open();
    QVERIFY(w);
    // Attached before the click, since the steps are painted while the click is still running.
    PanelWatch panel(w->st_msg);
    // The server's window has to close itself, because the click does not return before it is
    // gone.
    if (postgres())
        desk.responses.on(QString::fromLatin1(names::w_sjwh), [](ResponseWindow &window) { window.closeLater(); });
    QVERIFY(driver::click(w->cb_2));
    QVERIFY(!w->st_msg->isVisible());
    if (postgres()) {
        QCOMPARE(desk.responses.opened(), QStringList{QString::fromLatin1(names::w_sjwh)});
        QCOMPARE(panel.shown, QStringList());
        return;
    }
    QStringList told{QStringLiteral("\r\n正在尝试与服务器建立联系，请等待 ……"), QStringLiteral("\r\n正在备份数据库，这大约需要几分钟时间！"),
                     QStringLiteral("\r\n正在查找数据库...")};
    if (fileFound) {
        const QString copying = QStringLiteral("\r\n正在备份数据库... ");
        // At least five texts are needed: the three fixed ones, one percentage or more, and the
        // closing one about writing.
        QVERIFY2(panel.shown.size() > told.size() + 1, qPrintable(panel.shown.join(QLatin1Char('|'))));
        // Everything between the three fixed texts and the last one. With 8 texts shown, mid(3, 4)
        // takes the fourth to the seventh.
        const QStringList copy = panel.shown.mid(told.size(), panel.shown.size() - told.size() - 1);
        for (const QString &text : copy)
            QVERIFY2(text.startsWith(copying) && text.endsWith(QLatin1Char('%')), qPrintable(text));
        QCOMPARE(copy.last(), copying + QStringLiteral("100%"));
        // How many percentages get painted is not fixed, so those seen are put into the expected
        // list. Their wording and the final 100% were checked above; the comparison below then
        // settles the order of the whole.
        told << copy << QStringLiteral("\r\n正在写入备份文件...");
    }
    QCOMPARE(panel.shown, told);
    QCOMPARE(desk.messages.texts(), QStringList{fileFound ? QStringLiteral("数据库备份完毕！") : QStringLiteral("找不到数据库文件或数据库文件名为空！")});
    REQUIRE_BOOKS_BALANCE(db::sqlca());
}

void DatabaseBackupTest::theTextsAroundTheClosedConnectionStayASecond_data()
{
    QTest::addColumn<bool>("restore");
    QTest::addColumn<QString>("shown");      // on the panel, painted, during the pause
    QTest::addColumn<bool>("connected");     // the program's connection during the pause
    QTest::newRow("backup: the wait announced") << false << "\r\n正在备份数据库，这大约需要几分钟时间！" << true;
    // The restore replaces the database file, so the program's own connection must already be
    // closed when this pause begins.
    QTest::newRow("restore: the connection closed") << true << "\r\n正在尝试与服务器建立联系，请等待 ……" << false;
}

// The backup pauses one second on its notice of the wait before it looks for the database; the
// restore pauses one second once the connection is closed, on the connection's text. The panel
// stays shown and painted meanwhile. In server mode the server's window does the work and
// nothing pauses.
void DatabaseBackupTest::theTextsAroundTheClosedConnectionStayASecond()
{
    QFETCH(bool, restore);
    QFETCH(QString, shown);
    QFETCH(bool, connected);
    Desk desk(kNow);
    REQUIRE_DATABASE(desk.database);
    QPointer<w_database> w = desk.open();
    QVERIFY(w);
    if (postgres()) {
        desk.responses.on(QString::fromLatin1(names::w_sjwh), [](ResponseWindow &window) { window.closeLater(); });
        // cb_2 acts for the page in front, so the restore page has to be selected first.
        if (restore)
            desk.page(*w, 2);
        QVERIFY(driver::click(w->cb_2));
        QCOMPARE(desk.responses.opened(), QStringList{QString::fromLatin1(names::w_sjwh)});
        QCOMPARE(desk.pauses.lengths(), QList<int>());
        return;
    }
    QString backup;
    if (restore) {
        // The restore needs a backup to work from. Making it pauses once as well, and that pause
        // must not be counted with the restore's.
        QVERIFY(driver::click(w->cb_2));
        QCOMPARE(desk.messages.last().text, QStringLiteral("数据库备份完毕！"));
        backup = desk.backupFolder() + QLatin1Char('/') + desk.backups().first();
        desk.server.advance(3);
    }
    // The number of pauses so far. In the restore case it is 1, and mid(1) below leaves only those
    // of the restore.
    const qsizetype earlier = desk.pauses.lengths().size();
    PanelWatch panel(w->st_msg);
    QStringList during;
    // Runs inside each pause and notes three things: the text of the visible panel, the text last
    // painted, and the state of the connection. Comparing the first two shows that the text was
    // really painted and not just set.
    desk.pauses.whilePausing([&](int) {
        during << (w->st_msg->isVisible() ? w->st_msg->text() : QStringLiteral("<hidden>"))
               << (panel.shown.isEmpty() ? QStringLiteral("<not painted>") : panel.shown.last())
               << (db::sqlca().isConnected() ? QStringLiteral("connected") : QStringLiteral("closed"));
    });
    QVERIFY(restore ? desk.restoreFrom(*w, backup) : driver::click(w->cb_2));
    QCOMPARE(desk.pauses.lengths().mid(earlier), QList<int>{1000});
    // Exactly three entries, so there was one pause only; the safety backup that the restore takes
    // adds none.
    QCOMPARE(during, (QStringList{shown, shown, connected ? QStringLiteral("connected") : QStringLiteral("closed")}));
    QCOMPARE(desk.messages.last().text,
             restore ? QStringLiteral("数据库恢复完毕，请重新登录（推荐重新启动）") : QStringLiteral("数据库备份完毕！"));
    QVERIFY(db::sqlca().isConnected());
}

void DatabaseBackupTest::aFolderThatCannotBeWrittenIsNamedWithTheReason_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("a file in its place") << "file";
    QTest::newRow("full") << "full";
}

// The backup into a folder that cannot take it: the message names the folder and why in the
// window's words, and nothing half written stays there. The embedded database is backed up into
// the chosen folder (a missing one is made, unless a file holds its parent's place), the server's
// dump into the file typed.
void DatabaseBackupTest::aFolderThatCannotBeWrittenIsNamedWithTheReason()
{
    QFETCH(QString, kind);
    if (postgres() && !toolsInstalled())
        QSKIP("pg_dump, pg_restore or psql is not installed on this machine");
    Desk desk(kNow);
    REQUIRE_DATABASE(desk.database);
    QPointer<w_database> w = desk.open();
    QVERIFY(w);
    const QString base = QDir::toNativeSeparators(desk.settings.programFolder());
    const QString file = base + QStringLiteral("/notes.txt");
    // Creates the empty file and closes it at once, as the temporary QFile ends with the
    // statement.
    QVERIFY(QFile(file).open(QIODevice::WriteOnly));
    QString folder = base + QStringLiteral("/bak");
    QString reason;
    if (kind == QLatin1String("missing")) {
        if (postgres()) {
            reason = QStringLiteral("不能写入备份目录 %1：该目录不存在").arg(folder);
        } else {
            // The embedded backup would simply make a missing folder. A path below notes.txt
            // cannot be made, because a file stands where the parent folder should be.
            folder = file + QStringLiteral("/bak");
            reason = QStringLiteral("不能建立备份目录 %1：%2 是一个文件，不是目录").arg(folder, file);
        }
    } else if (kind == QLatin1String("file")) {
        folder = file;
        reason = QStringLiteral("不能写入备份目录 %1：这是一个文件，不是目录").arg(folder);
    } else {
        // This folder is in order; only the room for the file is lacking.
        QVERIFY(QDir().mkpath(folder));
        reason = QStringLiteral("不能写入备份目录 %1：磁盘空间不足，写不下备份文件").arg(folder);
    }
    {
        std::optional<RoomFor> room;
        // Only the case "full" sets the limit of 20000 bytes, and the block ends it before the
        // results are read, so the checks can write without it.
        if (kind == QLatin1String("full"))
            room.emplace(20000);
        if (postgres()) {
            // The server's window takes a file name rather than a folder, so the faulty folder is
            // passed as part of the path.
            desk.serverWindowDoes(folder + QStringLiteral("/night.bak"), false);
        } else {
            desk.folders.answer = folder;
            QVERIFY(driver::click(w->cb_4));
        }
        QVERIFY(driver::click(w->cb_2));
    }
    QCOMPARE(desk.messages.last().text, (postgres() ? QStringLiteral("数据库备份失败!\r\n\n请到检查路径正确与否。\n")
                                                    : QStringLiteral("数据库备份出错！\n"))
                                            + reason);
    // The server window's stop box; the maintenance window's information box titled "提示false".
    QCOMPARE(desk.messages.last().title, postgres() ? QStringLiteral("系统信息") : QStringLiteral("提示false"));
    QCOMPARE(desk.messages.last().icon, postgres() ? msg::Icon::StopSign : msg::Icon::Information);
    // In the other cases the folder is missing or is a file, and there is nothing to list. Hidden
    // files count too.
    if (QFileInfo(folder).isDir())
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The program folder is searched as well, in case the unfinished file was put beside the
    // target instead of inside it.
    QCOMPARE(halfDone(base), QStringList());
    QVERIFY(db::sqlca().isConnected());
    REQUIRE_BOOKS_BALANCE(db::sqlca());
}

void DatabaseBackupTest::restoreNeedsTheMaintenanceRightAtTheAction()
{
    Desk desk(kNow);
    REQUIRE_DATABASE(desk.database);
    QPointer<w_database> w = desk.open();
    QVERIFY(w);
    // The level lost flag 5 while the window was open.
    session::Rights rights;
    // Index 3 is right 4, counted from 1. The Desk was logged in with 4 and 5, so this takes away
    // just the maintenance right.
    rights.flags[3] = 1;
    session::setRights(rights);
    QVERIFY(desk.addMarker());
    const QString file = desk.settings.programFolder() + QStringLiteral("/x.bak");
    // An empty file is enough, since the refusal must come before anyone looks inside.
    QFile(file).open(QIODevice::WriteOnly);
    if (postgres())
        desk.serverWindowDoes(file, true);
    QVERIFY(desk.restoreFrom(*w, file));
    QCOMPARE(desk.messages.last().text, postgres() ? QStringLiteral("您没有“后台维护(05)”权限，不能恢复数据库！")
                                                   : QStringLiteral("您没有“后台维护(05)”权限，不能还原数据库！"));
    // In the embedded mode the right is asked for before the file chooser opens. In server mode
    // the script has already chosen a file in the server's window when the refusal comes.
    if (!postgres())
        QVERIFY(desk.files.titles().isEmpty());
    QVERIFY(desk.backups().isEmpty());
    QCOMPARE(desk.markers(), 1);
}

void DatabaseBackupTest::initialisesOnlyAfterBothAnswersAndASafetyBackup_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("rightLost");
    QTest::addColumn<bool>("backupBlocked");
    QTest::addColumn<QString>("told");
    QTest::addColumn<int>("backupsTaken");
    QTest::addColumn<bool>("emptied");
    QTest::addColumn<bool>("windowOpen");
    const QString noRight = QStringLiteral("您没有“后台维护(05)”权限，不能初始化数据库！");
    QTest::newRow("no to the first question") << QList<int>{2} << false << false << QStringLiteral("您确定要进行系统初始化操作吗？") << 0
                                              << false << true;
    // Only one answer is queued: the refusal must come after the first question and before the
    // second.
    QTest::newRow("the right lost meanwhile") << QList<int>{1} << true << false << noRight << 0 << false << true;
    QTest::newRow("the safety backup fails") << QList<int>{1} << false << true << QStringLiteral("数据库备份出错！\n自动备份当前数据库失败：")
                                             << 0 << false << true;
    // The safety backup is taken between the two questions. A No to the second therefore leaves
    // one backup, an unchanged database and a closed window.
    QTest::newRow("no to the second question") << QList<int>{1, 2} << false << false << QStringLiteral("系统初始化操作已取消！") << 1
                                               << false << false;
    // The one case that empties the tables. The program then counts as ended although the window
    // is still there.
    QTest::newRow("yes twice") << QList<int>{1, 1} << false << false << QStringLiteral("系统初始化完成，请重新启动系统！") << 1 << true
                               << true;
}

void DatabaseBackupTest::initialisesOnlyAfterBothAnswersAndASafetyBackup()
{
    QFETCH(QList<int>, answers);
    QFETCH(bool, rightLost);
    QFETCH(bool, backupBlocked);
    QFETCH(QString, told);
    QFETCH(int, backupsTaken);
    QFETCH(bool, emptied);
    QFETCH(bool, windowOpen);
    // The cases that expect no backup stop before pg_dump would be started, so they run without
    // it.
    if (postgres() && backupsTaken > 0 && QStandardPaths::findExecutable(QStringLiteral("pg_dump")).isEmpty())
        QSKIP("pg_dump is not installed on this machine");
    Desk desk(kNow);
    REQUIRE_DATABASE(desk.database);
    QVERIFY(desk.addMarker());
    QPointer<w_database> w = desk.open();
    QVERIFY(w);
    desk.page(*w, 0);
    QCOMPARE(w->cb_2->text(), QStringLiteral("开始初始化"));
    if (rightLost) {
        session::Rights rights;
        rights.flags[3] = 1;
        session::setRights(rights);
    }
    if (backupBlocked)
        QVERIFY(desk.blockBackupFolder());
    for (int answer : answers)
        desk.messages.answer(answer);
    QVERIFY(driver::click(w->cb_2));
    driver::settle();
    QVERIFY2(desk.messages.last().text.startsWith(told), qPrintable(desk.messages.last().text));
    // Every queued answer was used, so as many questions were asked as the case lists.
    QVERIFY(desk.messages.unanswered().isEmpty());
    QCOMPARE(desk.backups().size(), backupsTaken);
    QCOMPARE(desk.markers(), emptied ? 0 : 1);
    // Only a completed initialisation ends the program; a refusal or a cancellation leaves it
    // running.
    QCOMPARE(program::hasEnded(), emptied);
    // The pointer turns null when the window is deleted, which is why pending events are run after
    // the click.
    QCOMPARE(!w.isNull(), windowOpen);
    if (w)
        QVERIFY(!w->st_msg->isVisible());
}

// A backup of version 1 restored over today's database: afterwards the database holds what the
// backup held and nothing of today's (neither the row of an old table nor the rows of a table
// that came later), and the upgrade at the reconnection brings it to today's version as it would
// have the database itself.
void DatabaseBackupTest::anEarlierBackupGivesBackExactlyItsDatabase()
{
    if (postgres() && !toolsInstalled())
        QSKIP("pg_dump, pg_restore or psql is not installed on this machine");
    QTemporaryDir folder;
    // make() reports trouble as text in problem. Its upgraded member holds the tables and row
    // counts to expect after the upgrade.
    const earlier_backup::Made earlier = earlier_backup::make(folder.path());
    QVERIFY2(earlier.problem.isEmpty(), qPrintable(earlier.problem));

    Desk desk(kNow);
    REQUIRE_DATABASE(desk.database);
    QVERIFY(desk.addMarker());
    Transaction &t = desk.t();
    QVERIFY(t.execute(QStringLiteral("INSERT INTO u_rsbm (bh, bmmc) VALUES ('01', '客房部')")) && t.commit());
    QPointer<w_database> w = desk.open();
    QVERIFY(w);
    if (postgres())
        desk.serverWindowDoes(earlier.file, true);
    QVERIFY(desk.restoreFrom(*w, earlier.file));
    QCOMPARE(desk.messages.last().text, postgres() ? QStringLiteral("数据库恢复完成!") : QStringLiteral("数据库恢复完毕，请重新登录（推荐重新启动）"));
    QVERIFY(!program::hasEnded());
    QVERIFY(db::sqlca().isConnected());
    // The backup is of version 1, so the newest version here shows that the upgrade ran when the
    // program connected again.
    QCOMPARE(schema::installedVersion(db::sqlca()), schema::latestVersion());
    // Ends the transaction that reading the version may have begun, before the tables are counted.
    db::sqlca().rollback();
    // Compares all tables with their row counts at once, so a table too many or a row left over
    // from today's database fails as well.
    QCOMPARE(earlier_backup::tablesAndRows(db::sqlca()), earlier.upgraded);
    QCOMPARE(desk.markers(), 0);
    REQUIRE_BOOKS_BALANCE(db::sqlca());
}

void DatabaseBackupTest::theServerRefusesDumpsThatAreNoBackupOfOurs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // For these two files the reason comes from pg_restore itself; for the two below the program
    // gives it, after reading the dump's content.
    QTest::newRow("not a dump") << "text" << "pg_restore: error: ";
    QTest::newRow("a dump cut short") << "cut" << "pg_restore: error: ";
    QTest::newRow("another program's database") << "foreign" << "该文件不是本系统的数据库备份";
    // Both numbers are worked out from the newest version known, so the case holds when a
    // migration is added.
    QTest::newRow("a newer schema") << "newer"
                                    << QStringLiteral("该文件的数据库版本（%1）比本程序的（%2）新").arg(schema::latestVersion() + 1).arg(schema::latestVersion());
}

// A file that is not a dump of this program's database as this program knows it: refused before
// anything of today's database is touched.
void DatabaseBackupTest::theServerRefusesDumpsThatAreNoBackupOfOurs()
{
    if (!postgres())
        QSKIP("the server database");
    if (!toolsInstalled())
        QSKIP("pg_dump, pg_restore or psql is not installed on this machine");
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("chosen.bak"));
    if (kind == QLatin1String("text")) {
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        // PGDMP is how a dump in PostgreSQL's custom format begins, so the first letters alone do
        // not give this file away.
        text.write(QByteArray("PGDMP? no, a note of the night shift\n").repeated(100));
    } else if (kind == QLatin1String("cut")) {
        TestDatabase whole;
        REQUIRE_DATABASE(whole);
        QVERIFY(server_backup::dump(whole.connectionSpec(), file, {}).ok);
        QFile dump(file);
        // Keeps the first three quarters: the dump starts correctly and breaks off, so its
        // beginning cannot show the damage.
        QVERIFY(dump.resize(dump.size() * 3 / 4));
    } else {
        // True only for the newer schema, whose INSERT needs db_schema_version to exist. The
        // foreign database gets a single table of its own.
        TestDatabase other(kind == QLatin1String("newer"));
        REQUIRE_DATABASE(other);
        Transaction &t = other.sqlca();
        QVERIFY(kind == QLatin1String("newer")
                    ? t.execute(QStringLiteral("INSERT INTO db_schema_version (version, description) SELECT MAX(version) + 1, 'later' FROM db_schema_version"))
                    : t.execute(QStringLiteral("CREATE TABLE notes (line VARCHAR(40))")));
        QVERIFY(t.commit());
        const backup_files::Result dumped = server_backup::dump(other.connectionSpec(), file, {});
        QVERIFY2(dumped.ok, qPrintable(dumped.reason));
    }
    Desk desk(kNow);
    REQUIRE_DATABASE(desk.database);
    QVERIFY(desk.addMarker());
    // Taken after the marker is written, so the comparison at the end also covers the marker's
    // row.
    const QMap<QString, qint64> today = earlier_backup::tablesAndRows(db::sqlca());
    QPointer<w_database> w = desk.open();
    QVERIFY(w);
    desk.serverWindowDoes(file, true);
    QVERIFY(desk.restoreFrom(*w, file));
    const QString refused = QStringLiteral("警告：数据库恢复失败!\r\n\n请确认所选文件是否正确以及数据库是否在用!\n");
    QVERIFY2(desk.messages.last().text.startsWith(refused + reason), qPrintable(desk.messages.last().text));
    // The dump is refused before the safety backup is taken.
    QVERIFY(desk.backups().isEmpty());
    QVERIFY(db::sqlca().isConnected());
    QCOMPARE(earlier_backup::tablesAndRows(db::sqlca()), today);
}

// A dump that the server refuses part way, once the restore has dropped today's tables and
// made some of the dump's (its table's owner is a login this server does not know): nothing of
// it stays, today's database is whole.
void DatabaseBackupTest::aServerRestoreRefusedPartWayChangesNothing()
{
    if (!postgres())
        QSKIP("the server database");
    if (!toolsInstalled())
        QSKIP("pg_dump, pg_restore or psql is not installed on this machine");
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("strange.bak"));
    // Roles belong to the whole server, not to one database, so the process number keeps two runs
    // at the same time from using one name.
    const QString owner = QStringLiteral("owner_%1").arg(QCoreApplication::applicationPid());
    ConnectionSpec server;
    {
        TestDatabase other;
        REQUIRE_DATABASE(other);
        // Copied out of the block, because the database is dropped by name after its TestDatabase
        // has ended.
        server = other.superuserTarget();
        // Only the server's superuser makes roles.
        Transaction t(QStringLiteral("superuser"));
        QVERIFY2(t.connect(server), qPrintable(t.sqlerrtext));
        // From here the dump will carry a statement giving u_zdszb to this role, and that
        // statement is what fails later.
        QVERIFY2(t.execute(QStringLiteral("CREATE ROLE %1").arg(owner)) && t.execute(QStringLiteral("ALTER TABLE u_zdszb OWNER TO %1").arg(owner)) && t.commit(),
                 qPrintable(t.sqlerrtext));
        t.disconnect();
        const backup_files::Result dumped = server_backup::dump(server, file, {});
        QVERIFY2(dumped.ok, qPrintable(dumped.reason));
    }
    QString problem;
    // The role owns a table of the copy until the copy is gone: drop it here, told if it fails
    // (the copy's own drop on a loaded server may still find a closing session on it).
    QVERIFY2(test_server::runOnServer(server, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(server.database), &problem),
             qPrintable(problem));
    // PostgreSQL refuses to drop a role that still owns something, so the database goes first.
    // With the role gone, the owner named in the dump is unknown to the server.
    QVERIFY2(test_server::runOnServer(server, QStringLiteral("DROP ROLE %1").arg(owner), &problem), qPrintable(problem));

    Desk desk(kNow);
    REQUIRE_DATABASE(desk.database);
    QVERIFY(desk.addMarker());
    const QMap<QString, qint64> today = earlier_backup::tablesAndRows(db::sqlca());
    QPointer<w_database> w = desk.open();
    QVERIFY(w);
    desk.serverWindowDoes(file, true);
    QVERIFY(desk.restoreFrom(*w, file));
    const QString text = desk.messages.last().text;
    QVERIFY2(text.startsWith(QStringLiteral("警告：数据库恢复失败!\r\n\n请确认所选文件是否正确以及数据库是否在用!\n")), qPrintable(text));
    // The message must name the role that caused the failure, without the warnings and the
    // set_config output that the tools print around it.
    QVERIFY2(text.contains(owner) && !text.contains(QStringLiteral("WARNING")) && !text.contains(QStringLiteral("set_config")), qPrintable(text));
    QVERIFY(db::sqlca().isConnected());
    QCOMPARE(earlier_backup::tablesAndRows(db::sqlca()), today);
    QCOMPARE(desk.markers(), 1);
}

void DatabaseBackupTest::dumpsAndRestoresTheServerDatabase()
{
    if (!postgres())
        QSKIP("the server database");
    if (!toolsInstalled())
        QSKIP("pg_dump, pg_restore or psql is not installed on this machine");
    Desk desk(kNow);
    REQUIRE_DATABASE(desk.database);
    QPointer<w_database> w = desk.open();
    QVERIFY(w);
    const QString dump = desk.settings.programFolder() + QStringLiteral("/night.bak");
    // Scripted before the click: the window opens, chooses this file, starts the backup and
    // closes, all while the click on cb_2 runs.
    desk.serverWindowDoes(dump, false);
    QVERIFY(driver::click(w->cb_2));
    QCOMPARE(desk.responses.opened(), QStringList{QString::fromLatin1(names::w_sjwh)});
    QCOMPARE(desk.messages.last().text, QStringLiteral("备份完成!  "));
    QVERIFY(QFileInfo(dump).size() > 0);
    QCOMPARE(QFile::permissions(dump) & 0x0077, QFile::Permissions());

    QVERIFY(desk.addMarker());
    desk.serverWindowDoes(dump, true);
    QVERIFY(desk.restoreFrom(*w, dump));
    QCOMPARE(desk.messages.last().text, QStringLiteral("数据库恢复完成!"));
    QVERIFY(db::sqlca().isConnected());
    QCOMPARE(desk.markers(), 0);
    QVERIFY(db::sqlca().selectOne(kMarkerCount, {kMarker}));
    QCOMPARE(desk.backups().size(), 1);  // the safety backup
    // Looks through every message of the whole run, since the text of a failing tool could carry
    // its connection data.
    for (const QString &text : desk.messages.texts())
        QVERIFY(!text.contains(kPassword));
}

// The server's tools read and write the program's texts in the program's own client encoding,
// whatever encoding the database's default gives a session: a backup of Chinese texts under a
// default of LATIN1 is made and gives them back.
void DatabaseBackupTest::theDatabasesClientEncodingChangesNoBackup()
{
    if (!postgres())
        QSKIP("the server database");
    if (!toolsInstalled())
        QSKIP("pg_dump, pg_restore or psql is not installed on this machine");
    Desk desk(kNow);
    REQUIRE_DATABASE(desk.database);
    QVERIFY(desk.addMarker());
    Transaction &t = desk.t();
    // Such a default reaches only sessions begun afterwards. The tools open new ones and would
    // start in LATIN1, which has no Chinese characters.
    QVERIFY(t.execute(QStringLiteral("ALTER DATABASE \"%1\" SET client_encoding = 'LATIN1'").arg(desk.database.connectionSpec().database))
            && t.commit());
    QPointer<w_database> w = desk.open();
    QVERIFY(w);
    const QString dump = desk.settings.programFolder() + QStringLiteral("/night.bak");
    desk.serverWindowDoes(dump, false);
    QVERIFY(driver::click(w->cb_2));
    QCOMPARE(desk.messages.last().text, QStringLiteral("备份完成!  "));
    // The marker is a Chinese text. With its row deleted, the count of 1 at the end can come only
    // from the dump, and only if the text came back unchanged.
    QVERIFY(t.execute(QStringLiteral("DELETE FROM u_zdszb WHERE zdh = ?"), {kMarker}) && t.commit());
    desk.serverWindowDoes(dump, true);
    QVERIFY(desk.restoreFrom(*w, dump));
    QCOMPARE(desk.messages.last().text, QStringLiteral("数据库恢复完成!"));
    QCOMPARE(desk.markers(), 1);
}

void DatabaseBackupTest::theServerRestoreKeepsToTheProgramsSchema_data()
{
    QTest::addColumn<QStringList>("statements");  // %1: the database, %2: the login
    // PostgreSQL's default search path looks into a schema named after the login before public, so
    // an unqualified table name would lead to this copy instead of the program's table.
    QTest::newRow("a schema of the login's name holding a table of the program")
        << QStringList{"CREATE SCHEMA \"%2\"", "CREATE TABLE \"%2\".房间楼层表 (LIKE public.房间楼层表 INCLUDING ALL)",
                       "INSERT INTO \"%2\".房间楼层表 (楼层名称) VALUES ('别处')"};
    // New sessions in this database would refuse to write unless they set otherwise, and the
    // restore runs in a new session.
    QTest::newRow("the database read-only by default") << QStringList{"ALTER DATABASE \"%1\" SET default_transaction_read_only = on"};
}

// A restore runs in the program's schema with the program's session settings, whatever the
// login's or the database's defaults: it leaves the program's tables as the dump held them, a
// table made after the dump gone, and nothing outside the program's schema changed.
void DatabaseBackupTest::theServerRestoreKeepsToTheProgramsSchema()
{
    if (!postgres())
        QSKIP("the server database");
    if (!toolsInstalled())
        QSKIP("pg_dump, pg_restore or psql is not installed on this machine");
    QFETCH(QStringList, statements);
    Desk desk(kNow);
    REQUIRE_DATABASE(desk.database);
    QPointer<w_database> w = desk.open();
    QVERIFY(w);
    const QString dump = desk.settings.programFolder() + QStringLiteral("/night.bak");
    desk.serverWindowDoes(dump, false);
    QVERIFY(driver::click(w->cb_2));
    QCOMPARE(desk.messages.last().text, QStringLiteral("备份完成!  "));
    // Counted right after the dump and before anything is added, so this is the state that the
    // restore must reach.
    const QMap<QString, qint64> dumped = earlier_backup::tablesAndRows(db::sqlca());

    const ConnectionSpec target = desk.database.connectionSpec();
    Transaction &t = desk.t();
    // Not in the dump, so a restore that dropped only the tables it knows would leave this one
    // standing.
    QVERIFY(t.execute(QStringLiteral("CREATE TABLE public.夜班记事 (内容 VARCHAR(40))")));
    // The names are put in by replace, not arg: arg fills the lowest marker it finds, so in a
    // statement with only %2 it would put the database's name where the login belongs.
    for (const QString &statement : statements)
        QVERIFY2(t.execute(QString(statement).replace(QStringLiteral("%1"), target.database).replace(QStringLiteral("%2"), target.user)),
                 qPrintable(t.sqlerrtext));
    QVERIFY(t.commit());
    // The connection in use began before the read-only default was set and can still write.
    QVERIFY(desk.addMarker());
    // Counts the relations outside public and PostgreSQL's own schemas, which includes the copied
    // table and its indexes in the first case.
    const QString elsewhere = QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                             "WHERE n.nspname NOT IN ('public', 'pg_catalog', 'information_schema', 'pg_toast')");
    // Taken after the statements ran, so the restore must neither remove what they made nor add to
    // it.
    const int outside = desk.database.scalar(elsewhere).toInt();

    desk.serverWindowDoes(dump, true);
    QVERIFY(desk.restoreFrom(*w, dump));
    QCOMPARE(desk.messages.last().text, QStringLiteral("数据库恢复完成!"));
    QVERIFY(db::sqlca().isConnected());
    QCOMPARE(earlier_backup::tablesAndRows(db::sqlca()), dumped);
    QCOMPARE(desk.markers(), 0);
    QCOMPARE(desk.database.scalar(elsewhere).toInt(), outside);
}

void DatabaseBackupTest::aBackupLoadsOnAServerWithoutItsTablespaces_data()
{
    QTest::addColumn<bool>("earlier");  // made by an earlier program, which named the tablespaces
    QTest::newRow("the program's backup") << false;
    QTest::newRow("an earlier backup naming the tablespace") << true;
}

// A program table stored in a tablespace of its own (the operator's choice) is backed up and
// restored without it: the backup loads on a server that has no such tablespace, as the hotel's
// new server has none, and gives back its rows; so does a backup that names the tablespace.
void DatabaseBackupTest::aBackupLoadsOnAServerWithoutItsTablespaces()
{
    if (!postgres())
        QSKIP("the server database");
    if (!toolsInstalled())
        QSKIP("pg_dump, pg_restore or psql is not installed on this machine");
    QFETCH(bool, earlier);
    Desk desk(kNow);
    REQUIRE_DATABASE(desk.database);
    const ConnectionSpec target = desk.database.connectionSpec();
    ConnectionSpec superuser = desk.database.superuserTarget();
    // The setting lets the server keep a tablespace inside its own data directory, so no directory
    // has to be prepared on the server's machine.
    superuser.options = QStringLiteral("options='-c allow_in_place_tablespaces=on'");
    // Tablespaces are shared by the whole server; the database's name keeps this one apart from
    // those of other runs.
    const QString space = QStringLiteral("probe_space_") + target.database;
    QString failure;
    QVERIFY2(test_server::runOnServer(superuser, QStringLiteral("CREATE TABLESPACE %1 LOCATION ''").arg(space), &failure)
                 && test_server::runOnServer(superuser, QStringLiteral("GRANT CREATE ON TABLESPACE %1 TO \"%2\"").arg(space, target.user),
                                             &failure),
             qPrintable(failure));
    // Covers the checks that may return early. On the normal path the tablespace has been dropped
    // by then, hence IF EXISTS.
    const auto dropped = qScopeGuard([&] { test_server::runOnServer(superuser, QStringLiteral("DROP TABLESPACE IF EXISTS %1").arg(space)); });
    QVERIFY(desk.addMarker());
    Transaction &t = desk.t();
    QVERIFY2(t.execute(QStringLiteral("ALTER TABLE u_zdszb SET TABLESPACE %1").arg(space)) && t.commit(), qPrintable(t.sqlerrtext));
    QPointer<w_database> w = desk.open();
    QVERIFY(w);
    const QString dump = desk.settings.programFolder() + QStringLiteral("/night.bak");
    // The earlier program's dump is made by running pg_dump here with the program's own arguments,
    // less the one that leaves tablespaces out.
    if (earlier) {
        QStringList arguments = server_backup::dumpArguments(target, dump);
        arguments.removeAll(QStringLiteral("--no-tablespaces"));
        // The session settings can fail to be found, and then the optional is empty and failure
        // holds the reason.
        const std::optional<QString> session = server_backup::sessionOptions(target, &failure);
        QVERIFY2(session, qPrintable(failure));
        QProcess tool;
        tool.setProcessEnvironment(server_backup::toolEnvironment(target, *session));
        tool.start(QStandardPaths::findExecutable(QStringLiteral("pg_dump")), arguments);
        QVERIFY(tool.waitForFinished(60000));
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
    } else {
        desk.serverWindowDoes(dump, false);
        QVERIFY(driver::click(w->cb_2));
        QCOMPARE(desk.messages.last().text, QStringLiteral("备份完成!  "));
    }
    // The new server: the rows gone and no such tablespace.
    QVERIFY(t.execute(QStringLiteral("DELETE FROM u_zdszb WHERE zdh = ?"), {kMarker})
            && t.execute(QStringLiteral("ALTER TABLE u_zdszb SET TABLESPACE pg_default")) && t.commit());
    // PostgreSQL refuses to drop a tablespace that still holds a table, so u_zdszb was moved to
    // pg_default first.
    QVERIFY2(test_server::runOnServer(superuser, QStringLiteral("DROP TABLESPACE %1").arg(space), &failure), qPrintable(failure));

    desk.serverWindowDoes(dump, true);
    QVERIFY(desk.restoreFrom(*w, dump));
    QCOMPARE(desk.messages.last().text, QStringLiteral("数据库恢复完成!"));
    QCOMPARE(desk.markers(), 1);
    // A new row in another table shows that the restored database can be written to and not only
    // read.
    QVERIFY2(t.execute(QStringLiteral("INSERT INTO jd_kfckb (bh, ckmc) VALUES ('09', '中心库')")) && t.commit(), qPrintable(t.sqlerrtext));
    REQUIRE_BOOKS_BALANCE(db::sqlca());
}

void DatabaseBackupTest::anotherConnectionRefusesTheServerRestore()
{
    if (!postgres())
        QSKIP("the server database");
    Desk desk(kNow);
    REQUIRE_DATABASE(desk.database);
    QVERIFY(desk.addMarker());
    const QString dump = desk.settings.programFolder() + QStringLiteral("/any.bak");
    // With the tools a real dump is made, so the refusal can only be due to the other connection.
    // Without them an empty file is enough, as only the general text is checked then.
    if (toolsInstalled())
        QVERIFY(server_backup::dump(desk.database.connectionSpec(), dump, {}).ok);
    else
        QFile(dump).open(QIODevice::WriteOnly);
    Transaction other(QStringLiteral("other-pc"));
    QVERIFY(other.connect(desk.database.connectionSpec()));
    // One query makes sure that the other connection is a working session when the server counts
    // them.
    QVERIFY(other.selectOne(QStringLiteral("SELECT 1 AS one")));
    QPointer<w_database> w = desk.open();
    QVERIFY(w);
    bool enabledAgain = false;
    // Read while the server's window is still open: after() runs between the failed restore and
    // the closing, and the window's buttons cannot be asked later.
    desk.serverWindowDoes(dump, true, [&](w_sjwh &sjwh) { enabledAgain = sjwh.cb_restore->isEnabled() && sjwh.cb_backup->isEnabled(); });
    QVERIFY(desk.restoreFrom(*w, dump));
    QVERIFY(enabledAgain);
    QVERIFY(desk.messages.last().text.startsWith(QStringLiteral("警告：数据库恢复失败!\r\n\n请确认所选文件是否正确以及数据库是否在用!")));
    // One connection only: the program's own must not be counted among those that stand in the
    // way.
    if (toolsInstalled())
        QVERIFY2(desk.messages.last().text.endsWith(QStringLiteral("还有 1 个连接正在使用该数据库")), qPrintable(desk.messages.last().text));
    QCOMPARE(desk.messages.last().icon, msg::Icon::StopSign);
    QVERIFY(desk.backups().isEmpty());
    QVERIFY(db::sqlca().isConnected());
    QCOMPARE(desk.markers(), 1);
}

void DatabaseBackupTest::anExistingFileAnsweredNoWritesNothing()
{
    if (!postgres())
        QSKIP("the server database");
    Desk desk(kNow);
    REQUIRE_DATABASE(desk.database);
    const QString dump = desk.settings.programFolder() + QStringLiteral("/kept.bak");
    {
        // The block closes the file, so its content is on disk before the window looks at it.
        QFile f(dump);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("yesterday");
    }
    QPointer<w_database> w = desk.open();
    QVERIFY(w);
    // A No to the question whether the existing file may be replaced.
    desk.messages.answer(2);
    desk.serverWindowDoes(dump, false);
    QVERIFY(driver::click(w->cb_2));
    // The question is the only message: after a No neither success nor failure is reported.
    QCOMPARE(desk.messages.count(), 1);
    QVERIFY(desk.messages.last().text.startsWith(QStringLiteral("提示：系统发现在\"")));
    QFile f(dump);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("yesterday"));
}

// Backups of other PCs in the same second hold all but one of its names, finished or still
// being written: the backup takes the name left, and every other file stays as it was.
void DatabaseBackupTest::aBackupOfTheSameSecondLeavesTheOthersAlone()
{
    if (postgres())
        QSKIP("the embedded database file");
    Desk desk(kNow);
    REQUIRE_DATABASE(desk.database);
    QVERIFY(QDir().mkpath(desk.backupFolder()));
    const QString folder = desk.backupFolder() + QLatin1Char('/');
    // Keeps the pending files open to the end of the test, because closing one would release its
    // lock.
    std::vector<std::unique_ptr<QFile>> beingWritten;
    // Odd numbers become finished backups and even ones pending: 1 ends in .MKB, 2 in
    // .MKB.pending. Numbers 1 to 98 are taken this way and 99 alone is left.
    for (int number = 1; number <= 98; ++number) {
        const QString finished = folder + backup_files::fileName(kNow, number);
        auto file = std::make_unique<QFile>(number % 2 ? finished : finished + QStringLiteral(".pending"));
        QVERIFY(file->open(QIODevice::WriteOnly) && file->write("another PC's") > 0 && file->flush());
        if (number % 2 == 0) {
            // The lock stands for a writer still at work. LOCK_NB makes the check fail at once
            // instead of waiting if the lock cannot be had.
            QVERIFY(::flock(file->handle(), LOCK_EX | LOCK_NB) == 0);
            beingWritten.push_back(std::move(file));
        }
    }
    QPointer<w_database> w = desk.open();
    QVERIFY(w);
    // The backup's number is drawn at random from 1 to 99, so it nearly always meets a taken name
    // first and has to go on until it finds 99.
    QVERIFY(driver::click(w->cb_2));
    QCOMPARE(desk.messages.last().text, QStringLiteral("数据库备份完毕！"));
    const QString ours = backup_files::fileName(kNow, 99);
    QVERIFY2(desk.backups().contains(ours), qPrintable(desk.backups().join(QLatin1Char(' '))));
    // The 98 files of the others and the new one. A pending file of our own left behind would make
    // it 100.
    QCOMPARE(desk.backups().size(), 99);
    // Reads each file again under its own name, so one that was overwritten, renamed or removed
    // fails here.
    for (int number = 1; number <= 98; ++number) {
        QFile file(folder + backup_files::fileName(kNow, number) + (number % 2 ? QString() : QStringLiteral(".pending")));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QCOMPARE(file.readAll(), QByteArray("another PC's"));
    }
}

QTEST_MAIN(DatabaseBackupTest)
#include "tst_database_backup.moc"
