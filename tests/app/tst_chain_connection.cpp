/*
 * Checks the two ways the program reaches its databases: f_connect_ls() for the store's connection
 * with its optional head office, and conn() for the maintenance reconnection. Each test builds a
 * Fixture, writes the ini files and the registered data source it needs, makes one connection
 * call, and then reads the outcome from the shared connections, the globals and the recorded
 * message boxes. Where a path must not be used, its settings point to a server that cannot be
 * reached, so using it by mistake would show. Tests that need a live server skip themselves unless
 * the backend is PostgreSQL.
 */
#include "app/connection.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/program.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "test_database.h"
#include "test_environment.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The repair question is this prefix, the database's own error text and the suffix, joined without
// separators; the reason therefore lands after "2、".
const QString kLocalFailurePrefix = QStringLiteral("数据库连接失败，可能的原因：\n1、数据库文件已损坏。\n2、");
const QString kLocalFailureSuffix = QStringLiteral("\n系统将对数据库连接修复？");

QString dataSourceFile()
{
    // Starts from a marker that no test registers, so it cannot be taken for a registered path.
    QString file = QStringLiteral("<none>");
    registry::get(connection::kDataSourceKey, QStringLiteral("DatabaseFile"), file);
    return file;
}

void registerDataSource(const QString &file)
{
    registry::set(connection::kDataSourceKey, QStringLiteral("Driver"), QStringLiteral("QSQLITE"));
    registry::set(connection::kDataSourceKey, QStringLiteral("DatabaseFile"), file);
}

std::optional<int> site(int value)
{
    // The test tables hold plain integers, so -1 stands for a null mode: site(-1) is empty, while
    // site(0) is a real mode 0.
    return value < 0 ? std::nullopt : std::optional<int>(value);
}

bool onPostgres()
{
    return TestDatabase::backend() == QLatin1String("postgres");
}

// Settings and program folder of their own, the end of the program recorded, chain mode on
// and the head office not yet declined.
struct Fixture {
    Fixture()
    {
        // The globals are reset before the values below are set; the other way round the reset
        // would wipe them.
        resetGlobals();
        program::resetEnded();
        // With a handler that does nothing, ending the program leaves only the hasEnded() mark,
        // and the test process runs on.
        program::setEndHandler([](int) {});
        ApplicationState &g = tavrinel();
        // Deliberately not the program folder, so a test can tell whether the call under test
        // moved it.
        g.curdir = QStringLiteral("/elsewhere");
        g.g_ini = QDir(settings.programFolder()).filePath(QStringLiteral("log.ini"));
        g.gs_lsini = QStringLiteral("logls.ini");
        g.g_lsd = 1;
        g.g_lsdw = 0;
    }
    ~Fixture()
    {
        // The connections are shared by the whole process and would carry over into the next data
        // row. This body runs before the members are destroyed, so the database files are closed
        // before their temporary folder is removed.
        db::sqlca().disconnect();
        db::setMemberTransaction(nullptr);
        connection::headOffice().disconnect();
        program::setEndHandler(nullptr);
        program::resetEnded();
    }
    QString scratch(const QString &name) const { return QDir(folder.path()).filePath(name); }
    // A DATA section naming a database of the test server.
    void writeServerFile(const ConnectionSpec &server, const QString &file, const QString &databaseName,
                         const QString &serverName) const
    {
        // The three-argument arg() fills all places in one pass, so a percent sign inside a name
        // is not taken for another placeholder.
        settings.writeProgramFile(file, QStringLiteral("[DATA]\nDBMS=PostgreSQL\nDATABASE=%1\nSERVERNAME=%2\nLOGID=%3\n")
                                            .arg(databaseName, serverName, server.user)
                                            .toUtf8());
    }

    TemporarySettings settings;
    QTemporaryDir folder;
    MessageRecorder recorder;
};

QString addressOf(const ConnectionSpec &target)
{
    return QStringLiteral("%1:%2").arg(target.host).arg(target.port);
}

} // namespace

class ChainConnectionTest : public QObject {
    Q_OBJECT
private slots:
    // Mode 1 is the local data source, whatever the settings file and the server say; a data
    // source that does not connect is rewritten once for the program folder.
    void storeConnectionLocalMode_data()
    {
        QTest::addColumn<QString>("dataSource");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("fileAfter");
        // The words in the first and last columns are not paths: the test turns them into files
        // inside the fixture's temporary folders, which do not exist yet when the table is built.
        QTest::newRow("registered") << "scratch" << true << "scratch";
        QTest::newRow("missing: registered and connected") << "none" << true << "program";
        QTest::newRow("unusable, and so is the repaired one") << "unusable" << false << "program";
    }
    void storeConnectionLocalMode()
    {
        QFETCH(QString, dataSource);
        QFETCH(bool, connected);
        QFETCH(QString, fileAfter);
        Fixture f;
        const QString scratchFile = f.scratch(QStringLiteral("local.db"));
        const QString programFile = QDir(f.settings.programFolder()).filePath(QStringLiteral("tavrinel.db"));
        if (dataSource == QLatin1String("scratch"))
            registerDataSource(scratchFile);
        if (dataSource == QLatin1String("unusable")) {
            registerDataSource(f.folder.path());  // a folder is no database file
            // The file the repair would register is made a folder as well, so the second attempt
            // fails like the first.
            QDir(f.settings.programFolder()).mkpath(QStringLiteral("tavrinel.db"));
        }
        // Both this server and the address passed below are unreachable, so a successful
        // connection proves that mode 1 uses neither.
        f.settings.writeProgramFile(QStringLiteral("log.ini"), "[DATA]\nDBMS=PostgreSQL\nDATABASE=x\nSERVERNAME=/nowhere:1\n");

        QCOMPARE(f_connect_ls(tavrinel().g_ini, 1, QStringLiteral("/nowhere:2")), connected);
        QCOMPARE(db::sqlca().isConnected(), connected);
        // The rows with a missing and an unusable source both end with the program folder's file
        // registered, whether or not that file then connects.
        QCOMPARE(dataSourceFile(), fileAfter == QLatin1String("scratch") ? scratchFile : programFile);
        if (connected) {
            QCOMPARE(db::sqlca().connectionSpec().driver, QStringLiteral("QSQLITE"));
            QCOMPARE(db::sqlca().connectionSpec().database, dataSourceFile());
            // A repair that works is silent too: the "missing" row also expects no box.
            QCOMPARE(f.recorder.count(), 0);
            // Chain mode, but local: no head office, and the member data stay in this database.
            QCOMPARE(&db::sqlhy(), &db::sqlca());
        } else {
            // Two files fail here, the registered one and its replacement, yet the operator sees a
            // single box.
            QCOMPARE(f.recorder.count(), 1);
            QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
            // The first line is fixed text; what follows is the database's reason, which differs
            // by driver, so it only has to be non-empty.
            QCOMPARE(f.recorder.last().text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("数据库连接失败"));
            QVERIFY2(!f.recorder.last().text.section(QLatin1Char('\n'), 1).trimmed().isEmpty(), qPrintable(f.recorder.last().text));  // the reason
        }
        // The current folder moves to the program folder only in the rows where the data source
        // was rewritten.
        QCOMPARE(tavrinel().curdir, dataSource == QLatin1String("scratch") ? QStringLiteral("/elsewhere") : f.settings.programFolder());
        QCOMPARE(tavrinel().g_lsdw, 0);
    }

    // Any mode but 1 is the server of the settings file; without usable settings it fails at
    // once: one message, no repair of the data source, no question about the head office.
    void storeConnectionServerFailure_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("logIni");
        QTest::newRow("mode 2, no log.ini") << 2 << QByteArray();
        QTest::newRow("mode 0, no section DATA") << 0 << QByteArray("[skin]\nenable=0\n");
        QTest::newRow("mode null, no DBMS") << -1 << QByteArray("[DATA]\nDATABASE=x\n");
        // The settings name no server here; the unreachable address comes from the call's third
        // argument.
        QTest::newRow("mode 2, server out of reach") << 2 << QByteArray("[DATA]\nDBMS=PostgreSQL\nDATABASE=x\n");
    }
    void storeConnectionServerFailure()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, logIni);
        Fixture f;
        // An empty value means that the file is not written at all, which is a different case from
        // a file without the section.
        if (!logIni.isEmpty())
            f.settings.writeProgramFile(QStringLiteral("log.ini"), logIni);
        // A local file that could be opened is registered, so falling back to it would show as a
        // connection, and a repair as a changed path below.
        registerDataSource(f.scratch(QStringLiteral("local.db")));

        QVERIFY(!f_connect_ls(tavrinel().g_ini, site(mode), QStringLiteral("/nowhere:1")));
        QVERIFY(!db::sqlca().isConnected());
        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        QCOMPARE(f.recorder.last().text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("数据库连接失败"));
        QVERIFY2(!f.recorder.last().text.section(QLatin1Char('\n'), 1).trimmed().isEmpty(), qPrintable(f.recorder.last().text));  // the reason
        QCOMPARE(dataSourceFile(), f.scratch(QStringLiteral("local.db")));
        QCOMPARE(tavrinel().curdir, QStringLiteral("/elsewhere"));
    }

    // In server mode the store's address replaces SERVERNAME of the settings file; outside chain
    // mode nothing is asked and the member data are in the store's database.
    void storeConnectionTakesTheStoreAddress()
    {
        if (!onPostgres())
            QSKIP("server mode connects a database server; the SQLite run has none");
        Fixture f;
        TestDatabase database;
        REQUIRE_DATABASE(database);
        const ConnectionSpec server = database.connectionSpec();
        // SERVERNAME is unreachable in both files, so the connection can only come from the
        // address argument. Any attempt at the head office would fail and put up a box, which the
        // count of 0 below rules out.
        f.writeServerFile(server, QStringLiteral("log.ini"), server.database, QStringLiteral("/nowhere:1"));
        f.writeServerFile(server, QStringLiteral("logls.ini"), QStringLiteral("member"), QStringLiteral("/nowhere:1"));
        // Overrides the fixture's chain mode. The offline flag starts at 1 to show that a
        // connection outside chain mode leaves it alone.
        tavrinel().g_lsd = 0;
        tavrinel().g_lsdw = 1;

        QVERIFY(f_connect_ls(tavrinel().g_ini, 2, addressOf(server)));
        QVERIFY(db::sqlca().isConnected());
        QCOMPARE(db::sqlca().connectionSpec().host, server.host);
        QCOMPARE(db::sqlca().connectionSpec().port, server.port);
        QCOMPARE(db::sqlca().connectionSpec().database, server.database);
        // Reading a known row shows that this is the store's own database, not merely some open
        // connection.
        QVERIFY(db::sqlca().selectOne(QStringLiteral("SELECT 编号 FROM 系统设置表 WHERE 编号 = 1")));
        QCOMPARE(f.recorder.count(), 0);
        QCOMPARE(&db::sqlhy(), &db::sqlca());
        QCOMPARE(tavrinel().g_lsdw, 1);
        QVERIFY(!connection::headOffice().isConnected());
    }

    // Chain mode: the head office's member database, or, when it cannot be reached, the
    // question whether to work offline. The offline choice holds for later connections.
    void storeConnectionHeadOffice_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<int>("offlineBefore");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("memberIsMain");
        // An answer of 0 means that no reply is prepared; 1 is Yes and 2 is No. Rows with "asked"
        // false must come through without any box.
        QTest::newRow("reached") << true << 0 << 0 << true << false << false;
        // The head office could be reached, but the earlier offline choice wins and the member
        // data stay in the main database.
        QTest::newRow("reached, offline chosen before") << true << 1 << 0 << true << false << true;
        QTest::newRow("out of reach, work offline") << false << 0 << 1 << true << true << true;
        QTest::newRow("out of reach, do not") << false << 0 << 2 << false << true << true;
        // The earlier choice does not silence the question: an unreachable head office asks again,
        // and the flag stays at 1.
        QTest::newRow("out of reach again, offline chosen before") << false << 1 << 1 << true << true << true;
    }
    void storeConnectionHeadOffice()
    {
        QFETCH(bool, reachable);
        QFETCH(int, offlineBefore);
        QFETCH(int, answer);
        QFETCH(bool, goesOn);
        QFETCH(bool, asked);
        QFETCH(bool, memberIsMain);
        if (!onPostgres())
            QSKIP("server mode connects a database server; the SQLite run has none");
        Fixture f;
        TestDatabase database;
        REQUIRE_DATABASE(database);
        const ConnectionSpec server = database.connectionSpec();
        // The store's own file has an empty SERVERNAME, so its server too is known only from the
        // address argument; reachability is varied in the head office's file alone.
        f.writeServerFile(server, QStringLiteral("log.ini"), server.database, QString());
        f.writeServerFile(server, QStringLiteral("logls.ini"), server.database,
                          reachable ? addressOf(server) : QStringLiteral("/nowhere:1"));
        tavrinel().g_lsdw = offlineBefore;
        if (answer)
            f.recorder.answer(answer);

        QCOMPARE(f_connect_ls(tavrinel().g_ini, 2, addressOf(server)), goesOn);
        QCOMPARE(f.recorder.count(), asked ? 1 : 0);
        if (asked) {
            const msg::Box box = f.recorder.last();
            QCOMPARE(box.title, QStringLiteral("询问"));
            QCOMPARE(box.text, QStringLiteral("总部数据库连接失败,是否采用断网处理方式?"));
            QCOMPARE(box.icon, msg::Icon::Question);
            QCOMPARE(box.buttons, msg::Buttons::YesNo);
            QCOMPARE(box.defaultButton, 1);
        }
        // From 0, Yes gives 1 and No leaves 0; a flag that was already 1 stays 1 whatever happens.
        QCOMPARE(tavrinel().g_lsdw, offlineBefore == 1 || (asked && answer == 1) ? 1 : 0);
        // After a No the call has failed, and the test makes no claim about which connections are
        // left open.
        if (!goesOn)
            return;
        QVERIFY(db::sqlca().isConnected());
        // In the first row both connections lead to the same server and database, so only the
        // object's address tells a separate member connection from the main one.
        QCOMPARE(&db::sqlhy() == &db::sqlca(), memberIsMain);
        QVERIFY(db::sqlhy().isConnected());
        QCOMPARE(db::sqlhy().connectionSpec().host, server.host);
    }

    // The maintenance reconnection of the local data source: nothing shown when it connects.
    void reconnectionLocalSuccess()
    {
        Fixture f;
        const QString file = f.scratch(QStringLiteral("local.db"));
        registerDataSource(file);
        // An unreachable server in dbconfig.ini shows that mode 1 does not read its target from
        // there.
        f.settings.writeProgramFile(QStringLiteral("dbconfig.ini"), "[db]\ndbserver=/nowhere\n");
        // conn() reports 0 for success and -1 for failure, unlike f_connect_ls(), which returns a
        // bool.
        QCOMPARE(conn(1), 0);
        QVERIFY(db::sqlca().isConnected());
        QCOMPARE(db::sqlca().connectionSpec().database, file);
        QCOMPARE(f.recorder.count(), 0);
        QVERIFY(!program::hasEnded());
    }

    // A local failure explains itself with the database's own text and offers the repair:
    // Yes rewrites the data source and the first-run defaults, then asks for a restart; either
    // answer ends the program without connecting.
    void reconnectionLocalFailure_data()
    {
        QTest::addColumn<QString>("dataSource");
        QTest::addColumn<int>("answer");
        QTest::newRow("unusable file, repair") << "unusable" << 1;
        QTest::newRow("unusable file, no repair") << "unusable" << 2;
        QTest::newRow("no data source, no repair") << "none" << 2;
    }
    void reconnectionLocalFailure()
    {
        QFETCH(QString, dataSource);
        QFETCH(int, answer);
        Fixture f;
        // An earlier statement's error must not pass for the connection's.
        ConnectionSpec other;
        other.database = f.scratch(QStringLiteral("other.db"));
        QVERIFY(db::sqlca().connect(other));
        // The failed query leaves an error text naming stale_table in the same connection object
        // that conn() uses next; the check further down makes sure that this text is not shown as
        // the reason.
        QVERIFY(!db::sqlca().selectOne(QStringLiteral("SELECT x FROM stale_table")));
        db::sqlca().disconnect();
        if (dataSource == QLatin1String("unusable"))
            registerDataSource(f.folder.path());
        // Set to 0 first, so that the 1 written by the repair can be told from a value that was
        // there before.
        QCOMPARE(f_set_file(kSettingsSection, QStringLiteral("settime"), QStringLiteral("0")), 1);
        // Read before the call, so the rows without repair compare with whatever was there, a
        // registered path or none.
        const QString fileBefore = dataSourceFile();
        f.recorder.answer(answer);

        QCOMPARE(conn(1), -1);
        QVERIFY(program::hasEnded());
        QVERIFY(!db::sqlca().isConnected());
        // The question is the first box, not the last: after a Yes, the restart notice follows it.
        const msg::Box question = f.recorder.boxes().first();
        QCOMPARE(question.title, QStringLiteral("出错"));
        QCOMPARE(question.icon, msg::Icon::Question);
        QCOMPARE(question.buttons, msg::Buttons::YesNo);
        QCOMPARE(question.defaultButton, 1);
        // The text is still in the connection after the call, so the box can be compared with it
        // word for word on any driver.
        const QString reason = db::sqlca().sqlerrtext;
        QVERIFY(!reason.isEmpty());
        QVERIFY2(!reason.contains(QLatin1String("stale_table")), qPrintable(reason));
        QCOMPARE(question.text, kLocalFailurePrefix + reason + kLocalFailureSuffix);

        QString settime;
        f_get_file(kSettingsSection, QStringLiteral("settime"), settime);
        if (answer == 1) {
            QCOMPARE(f.recorder.count(), 2);
            QCOMPARE(f.recorder.last().title, QStringLiteral("完成"));
            QCOMPARE(f.recorder.last().text, QStringLiteral("系统初始化完毕，请重新启动！"));
            QCOMPARE(settime, QStringLiteral("1"));
            // The repair registers the new file but does not open it, which is why the connection
            // is still closed after a Yes.
            QCOMPARE(dataSourceFile(), QDir(f.settings.programFolder()).filePath(QStringLiteral("tavrinel.db")));
        } else {
            QCOMPARE(f.recorder.count(), 1);
            QCOMPARE(settime, QStringLiteral("0"));
            QCOMPARE(dataSourceFile(), fileBefore);
        }
    }

    // Any mode but 1 is the SQL Server of dbconfig.ini: a failure has its own message, no
    // repair, and ends the program.
    void reconnectionServerFailure_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("mode 0") << 0;
        QTest::newRow("mode 2") << 2;
        QTest::newRow("mode null") << -1;
    }
    void reconnectionServerFailure()
    {
        QFETCH(int, mode);
        Fixture f;
        registerDataSource(f.scratch(QStringLiteral("local.db")));
        f.settings.writeProgramFile(QStringLiteral("dbconfig.ini"),
                                    "[db]\ndbserver=/nowhere\ndbname=hotel\ndbuser=sa\ndbpass=secret\n");
        // conn() takes a 64-bit mode, so site() does not fit and the null case is made here.
        QCOMPARE(conn(mode < 0 ? std::nullopt : std::optional<qint64>(mode)), -1);
        QVERIFY(program::hasEnded());
        QVERIFY(!db::sqlca().isConnected());
        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("发生错误"));
        QCOMPARE(f.recorder.last().text, QStringLiteral("连接数据库失败"));
        // The configured password must not reach the screen as part of an error.
        QVERIFY(!f.recorder.last().text.contains(QLatin1String("secret")));
        // The local source was registered as a witness: a server failure must neither repair nor
        // replace it.
        QCOMPARE(dataSourceFile(), f.scratch(QStringLiteral("local.db")));
    }
};

// The test class with its Q_OBJECT macro lives in this source file, so its moc output has to be
// included here as well.
QTEST_MAIN(ChainConnectionTest)
#include "tst_chain_connection.moc"
