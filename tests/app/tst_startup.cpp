#include "app/connection.h"
#include "app/first_run.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/paths.h"
#include "platform/program.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"

#include <QFile>
#include <QTest>

namespace {

// Start-up always opens the embedded database of the program folder; each test gets a new PC
// (empty settings) with a new program folder.
struct NewPc {
    NewPc()
    {
        resetGlobals();
        program::resetEnded();
        releaseSingleInstance();
        db::sqlca().disconnect();
    }
    ~NewPc()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db::sqlca().disconnect();
        releaseSingleInstance();
    }
    QWidget *start()
    {
        pauses.clear();
        return startup::run({[this](int seconds) { pauses << seconds; }});
    }
    // Runs SQL on the embedded database outside start-up (a database that already exists).
    void prepareDatabase(const QStringList &statements)
    {
        connection::registerDataSource();
        Transaction t(QStringLiteral("prepare"));
        QVERIFY(connection::open(t, *connection::dataSource()));
        for (const QString &sql : statements)
            QVERIFY2(t.execute(sql), qPrintable(t.sqlerrtext));
        QVERIFY(t.commit());
    }
    QVariant scalar(const QString &sql)
    {
        Transaction t(QStringLiteral("check"));
        t.connect(*connection::dataSource());
        const auto row = t.selectOne(sql);
        return row ? row->value(0) : QVariant();
    }

    TemporarySettings settings;
    MessageRecorder recorder;
    ResponseScript script;
    QList<int> pauses;
};

bool onlySqlite()
{
    return TestDatabase::backend() == QLatin1String("sqlite");
}

} // namespace

#define EMBEDDED_ONLY()                                                                 \
    if (!onlySqlite())                                                                  \
        QSKIP("start-up always opens the embedded database; covered by the sqlite run")

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // A new PC on a new database: the defaults are written, the first use sets the
    // administrator's password and registers this PC as the first terminal with its shift.
    void firstStartOfANewInstallation()
    {
        EMBEDDED_ONLY();
        NewPc pc;
        FakeServerClock clock(at(QStringLiteral("2026-12-17 10:00:00")));
        FakePcClock pcClock(at(QStringLiteral("2026-12-17 10:00:00")));  // no time passes: the full pause
        pc.recorder.answer(1);  // Yes, guide me
        pc.script.returns(QStringLiteral("w_first_password"), QStringLiteral("管理员123"));
        pc.script.returns(QStringLiteral("w_settime"), 1);
        QWidget *login = pc.start();
        QVERIFY(login);
        QCOMPARE(login->objectName(), QStringLiteral("w_login"));
        QCOMPARE(pc.recorder.last().title, QStringLiteral("欢迎"));
        QCOMPARE(pc.script.opened(), (QStringList{QStringLiteral("w_first_password"), QStringLiteral("w_settime")}));

        for (const auto &[name, value] : firstRunDefaults())
            QCOMPARE(settingOr(name, QStringLiteral("<missing>")), value);
        QCOMPARE(pc.scalar(QStringLiteral("SELECT 整型值 FROM 系统设置表 WHERE 编号 = 3")).toInt(), 1);
        QVERIFY(text::passwordMatches(pc.scalar(QStringLiteral("SELECT 密码 FROM 操作员工表 WHERE 姓名 = '系统管理员'")).toString(),
                                      QStringLiteral("管理员123")));
        QCOMPARE(pc.scalar(QStringLiteral("SELECT zc FROM u_zdszb WHERE zdh = '总台一号机'")).toString(), QStringLiteral("是"));
        QCOMPARE(pc.scalar(QStringLiteral("SELECT zby FROM u_zbyb WHERE zdh = '总台一号机'")).toString(), QStringLiteral("系统管理员"));
        QCOMPARE(pc.scalar(QStringLiteral("SELECT COUNT(*) FROM u_zbyb")).toInt(), 1);
        QCOMPARE(terminalName(), QStringLiteral("总台一号机"));

        const ApplicationState &g = tavrinel();
        QCOMPARE(g.hotel_first_date, QDate(2026, 12, 17));
        QCOMPARE(g.g_v, QStringLiteral("c"));
        QCOMPARE(g.g_con, 1);
        QCOMPARE(g.g_gff, 1);
        QCOMPARE(g.g_print, 0);
        QVERIFY(g.login_name.isEmpty());
        QCOMPARE(pc.pauses, QList<int>{2});
    }

    void firstUseDeclinedWritesNothing_data()
    {
        QTest::addColumn<bool>("declineQuestion");
        QTest::newRow("question answered No") << true;
        QTest::newRow("password dialog cancelled") << false;
    }
    void firstUseDeclinedWritesNothing()
    {
        EMBEDDED_ONLY();
        QFETCH(bool, declineQuestion);
        NewPc pc;
        pc.recorder.answer(declineQuestion ? 2 : 1);
        QVERIFY(!pc.start());
        QCOMPARE(pc.scalar(QStringLiteral("SELECT 整型值 FROM 系统设置表 WHERE 编号 = 3")).toInt(), 0);
        QCOMPARE(pc.scalar(QStringLiteral("SELECT COUNT(*) FROM u_zbyb")).toInt(), 0);
        QCOMPARE(pc.scalar(QStringLiteral("SELECT 密码 FROM 操作员工表 WHERE 姓名 = '系统管理员'")).toString(), QString());
        QCOMPARE(terminalName(), QString());
    }

    // A PC set up before keeps its settings; an initialised database skips the guidance.
    void laterStartKeepsSettings()
    {
        EMBEDDED_ONLY();
        NewPc pc;
        f_set_file(kSettingsSection, QStringLiteral("firsted"), QStringLiteral("0"));
        f_set_file(kSettingsSection, QStringLiteral("leavetime"), QStringLiteral("13:00"));
        f_set_file(kSettingsSection, QStringLiteral("jzdzf"), QStringLiteral("1"));
        pc.prepareDatabase({QStringLiteral("UPDATE 系统设置表 SET 整型值 = 1, 时间值 = '2026-01-02 00:00:00' WHERE 编号 = 3"),
                            QStringLiteral("UPDATE 系统设置表 SET 字串值200 = '  春江酒店 ', 字串值30 = '杭州' WHERE 编号 = 1"),
                            QStringLiteral("UPDATE jd_jfgz SET gffgz = 3")});
        QWidget *login = pc.start();
        QVERIFY(login);
        QCOMPARE(pc.recorder.count(), 0);
        QVERIFY(pc.script.opened().isEmpty());  // settime missing: no clock check
        QCOMPARE(settingOr(QStringLiteral("leavetime"), QString()), QStringLiteral("13:00"));
        QCOMPARE(tavrinel().hotel_name, QStringLiteral("春江酒店"));
        QCOMPARE(tavrinel().hotel_area, QStringLiteral("杭州"));
        QCOMPARE(tavrinel().hotel_first_date, QDate(2026, 1, 2));
        QCOMPARE(tavrinel().g_gff, 3);
        QCOMPARE(tavrinel().g_print, 1);
    }

    void stopsWhenItMust_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("message");
        QTest::newRow("hotel row missing") << QStringList{QStringLiteral("DELETE FROM 系统设置表 WHERE 编号 = 1")}
                                           << QStringLiteral("读取系统注册信息出现错误！");
        QTest::newRow("first-use row missing") << QStringList{QStringLiteral("DELETE FROM 系统设置表 WHERE 编号 = 3")}
                                               << QStringLiteral("首次运行参数出现错误：\n");
    }
    void stopsWhenItMust()
    {
        EMBEDDED_ONLY();
        QFETCH(QStringList, statements);
        QFETCH(QString, message);
        NewPc pc;
        f_set_file(kSettingsSection, QStringLiteral("firsted"), QStringLiteral("0"));
        pc.prepareDatabase(statements);
        QVERIFY(!pc.start());
        QCOMPARE(pc.recorder.last().title, QStringLiteral("错误"));
        QCOMPARE(pc.recorder.last().text, message);
    }

    void refusesASecondCopy()
    {
        EMBEDDED_ONLY();
        NewPc pc;
        f_set_file(kSettingsSection, QStringLiteral("firsted"), QStringLiteral("0"));
        pc.prepareDatabase({QStringLiteral("UPDATE 系统设置表 SET 整型值 = 1 WHERE 编号 = 3")});
        QVERIFY(claimSingleInstance(QStringLiteral("管理系统 V1.0")));  // another copy of this hotel runs
        QVERIFY(!pc.start());
        QCOMPARE(pc.recorder.last().text, QStringLiteral("对不起，泰瑞宁酒店管理系统已经运行！"));
    }

    void clockCheckNotConfirmedEndsStartUp()
    {
        EMBEDDED_ONLY();
        NewPc pc;
        f_set_file(kSettingsSection, QStringLiteral("firsted"), QStringLiteral("0"));
        f_set_file(kSettingsSection, QStringLiteral("settime"), QStringLiteral("1"));
        pc.prepareDatabase({QStringLiteral("UPDATE 系统设置表 SET 整型值 = 1 WHERE 编号 = 3")});
        QVERIFY(!pc.start());  // the clock check closed without a return value
        QCOMPARE(pc.script.opened(), QStringList{QStringLiteral("w_settime")});
        QVERIFY(!db::sqlca().isConnected());
    }

    void skinChoice_data()
    {
        QTest::addColumn<QByteArray>("logIni");
        QTest::addColumn<QString>("skinPath");
        QTest::newRow("skin 3") << QByteArray("[skin]\r\nenable=1\r\nskin=3\r\n") << "picture\\Skin\\skin3.skn";
        QTest::newRow("skin 7 is none") << QByteArray("[skin]\r\nenable=1\r\nskin=7\r\n") << "earlier";
        QTest::newRow("skins off") << QByteArray("[skin]\r\nenable=0\r\nskin=2\r\n") << "earlier";
        QTest::newRow("no log.ini") << QByteArray() << "earlier";
    }
    void skinChoice()
    {
        EMBEDDED_ONLY();
        QFETCH(QByteArray, logIni);
        QFETCH(QString, skinPath);
        NewPc pc;
        if (!logIni.isEmpty())
            pc.settings.writeProgramFile(QStringLiteral("log.ini"), logIni);
        registry::set(kSkinKey, kSkinValue, QStringLiteral("earlier"));
        f_set_file(kSettingsSection, QStringLiteral("firsted"), QStringLiteral("0"));
        pc.prepareDatabase({QStringLiteral("UPDATE 系统设置表 SET 整型值 = 1 WHERE 编号 = 3")});
        QVERIFY(pc.start());
        QString value;
        registry::get(kSkinKey, kSkinValue, value);
        QCOMPARE(value, skinPath);
    }

    // The data source is repaired once when it is missing or wrong; the database is made on the spot.
    void connectionRepairsTheDataSource()
    {
        EMBEDDED_ONLY();
        NewPc pc;
        registry::set(connection::kDataSourceKey, QStringLiteral("Driver"), QStringLiteral("QSQLITE"));
        registry::set(connection::kDataSourceKey, QStringLiteral("DatabaseFile"), QStringLiteral("/no/such/folder/x.db"));
        QVERIFY(f_connect(QStringLiteral("log.ini"), 1));
        QCOMPARE(connection::dataSource()->database, paths::inProgramFolder(QStringLiteral("tavrinel.db")));
        QVERIFY(QFile::exists(paths::inProgramFolder(QStringLiteral("tavrinel.db"))));
        QVERIFY(&db::sqlhy() == &db::sqlca());
    }

    void connectionFailureStopsTheProgram_data()
    {
        QTest::addColumn<int>("site");
        QTest::addColumn<QByteArray>("logIni");
        QTest::newRow("local database cannot be made") << 1 << QByteArray();
        QTest::newRow("server without settings") << 2 << QByteArray();
        QTest::newRow("server of an unknown kind") << 2 << QByteArray("[DATA]\r\nDBMS=Sybase\r\n");
    }
    void connectionFailureStopsTheProgram()
    {
        EMBEDDED_ONLY();
        QFETCH(int, site);
        QFETCH(QByteArray, logIni);
        NewPc pc;
        if (!logIni.isEmpty())
            pc.settings.writeProgramFile(QStringLiteral("log.ini"), logIni);
        if (site == 1)
            paths::setProgramFolder(QStringLiteral("/dev/null/program"));  // nowhere a file can be made
        QVERIFY(!f_connect(QStringLiteral("log.ini"), site));
        QCOMPARE(pc.recorder.texts(), QStringList{QStringLiteral("数据库连接失败")});
        QCOMPARE(pc.recorder.last().title, QStringLiteral("提示"));
    }

    void restaurantLinkFailureIsReportedOnly()
    {
        EMBEDDED_ONLY();
        NewPc pc;
        tavrinel().g_zhb = 1;
        QVERIFY(f_connect(QStringLiteral("log.ini"), 1));
        QCOMPARE(pc.recorder.texts(), QStringList{QStringLiteral("连接餐饮数据库不成功!")});
        QVERIFY(db::sqlca().isConnected());
        QVERIFY(!db::sqlcy().isConnected());
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
