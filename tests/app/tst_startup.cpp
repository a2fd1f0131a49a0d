/*
 * Runs start-up as a whole on an emptied PC, through settings, database, first use and clock check
 * to the login window, and checks what each path leaves behind. NewPc resets the process-wide
 * state and holds the queued answers; its start() gives the login window, or null when start-up
 * stopped. Tests put settings and rows in place, start, and then often read the database back over
 * a separate connection. Most need the embedded database and are skipped on a server; joining a
 * server and upgrading under views need one. The last tests call f_connect directly, without the
 * rest of start-up.
 */
#include "app/all_windows.h"
#include "platform/build_settings.h"
#include "app/connection.h"
#include "app/first_run.h"
#include "app/names.h"
#include "hotel/behaviour.h"
#include "app/qt_translations.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/embedded.h"
#include "platform/globals.h"
#include "platform/paths.h"
#include "platform/program.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "response_script.h"
#include "schema/migrations.h"
#include "shell/main_menu.h"
#include "shell/names.h"
#include "shell/w_main.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Start-up always opens the embedded database of the program folder; each test gets a new PC
// (empty settings) with a new program folder.
struct NewPc {
    // The members are built first, so the temporary settings and the recorder are in place when
    // this body runs. The single-instance lock and the main connection belong to the process and
    // may be left from an earlier test.
    NewPc()
    {
        resetGlobals();
        program::resetEnded();
        releaseSingleInstance();
        db::sqlca().disconnect();
    }
    // Order matters: windows are closed, then those marked for later deletion are destroyed, and
    // only then is the connection closed. All of it runs before the members go, so closing windows
    // still find the temporary settings and the recorder.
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
        // The pause function passed in notes the seconds and returns at once, so tests do not wait
        // and can check the length of the pause.
        return startup::run({[this](int seconds) { pauses << seconds; }});
    }
    // Runs SQL on the embedded database outside start-up (a database that already exists).
    void prepareDatabase(const QStringList &statements)
    {
        // The data source has to be registered before dataSource() is dereferenced below. Opening
        // it on a new PC creates the file with its tables, so the statements can work on them at
        // once.
        connection::registerDataSource();
        Transaction t(QStringLiteral("prepare"));
        // A failing QVERIFY in a helper records the failure but returns only from the helper; the
        // calling test goes on.
        QVERIFY(connection::open(t, *connection::dataSource()));
        for (const QString &sql : statements)
            QVERIFY2(t.execute(sql), qPrintable(t.sqlerrtext));
        QVERIFY(t.commit());
    }
    // A PC set up before, on a database whose first use is done.
    void setUpBefore(const QStringList &statements = {})
    {
        f_set_file(kSettingsSection, QStringLiteral("firsted"), QStringLiteral("0"));
        // Row 3 with 整型值 1 marks the first use as done. This update runs before the extra
        // statements, so those can still change or delete the row.
        prepareDatabase(QStringList{QStringLiteral("UPDATE 系统设置表 SET 整型值 = 1 WHERE 编号 = 3")} + statements);
    }
    QString databaseFile() const { return paths::inProgramFolder(QStringLiteral("tavrinel.db")); }
    QVariant scalar(const QString &sql)
    {
        // A connection of its own sees only what start-up committed, not work still open on the
        // main connection. When no row is found the result is an invalid QVariant, which reads as
        // 0 or as an empty string.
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

// A macro because QSKIP returns from the function it stands in; inside a helper it would leave
// only the helper. It comes first in a test, before NewPc is built, and takes its semicolon from
// the place of use.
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
        // Both clocks are fixed at the same moment, so the date stored for the first use is known
        // in advance.
        FakeServerClock clock(at(QStringLiteral("2026-12-17 10:00:00")));
        FakePcClock pcClock(at(QStringLiteral("2026-12-17 10:00:00")));  // no time passes: the full pause
        // Answers and window results are queued before start(), because start-up runs through its
        // questions and response windows within that one call.
        pc.recorder.answer(1);  // Yes, guide me
        pc.script.returns(QString::fromLatin1(names::w_first_password), QStringLiteral("管理员123"));
        pc.script.returns(QString::fromLatin1(names::w_settime), 1);
        QWidget *login = pc.start();
        QVERIFY(login);
        QCOMPARE(login->objectName(), QString::fromLatin1(names::w_login));
        QCOMPARE(pc.recorder.count(), 1);  // a new PC makes its database without asking
        QCOMPARE(pc.recorder.last().title, QStringLiteral("欢迎"));
        // The order is checked too: the password is set before the clock is confirmed.
        QCOMPARE(pc.script.opened(), (QStringList{QString::fromLatin1(names::w_first_password), QString::fromLatin1(names::w_settime)}));

        for (const auto &[name, value] : behaviour::firstRunValues())
            QCOMPARE(settingOr(name, QStringLiteral("<missing>")), value);
        QCOMPARE(pc.scalar(QStringLiteral("SELECT 整型值 FROM 系统设置表 WHERE 编号 = 3")).toInt(), 1);
        // The column holds a digest, so the password is matched against it instead of being
        // compared as text.
        QVERIFY(text::passwordMatches(pc.scalar(QStringLiteral("SELECT 密码 FROM 操作员工表 WHERE 姓名 = '系统管理员'")).toString(),
                                      QStringLiteral("管理员123")));
        QCOMPARE(pc.scalar(QStringLiteral("SELECT zc FROM u_zdszb WHERE zdh = '总台一号机'")).toString(), QStringLiteral("是"));
        QCOMPARE(pc.scalar(QStringLiteral("SELECT zby FROM u_zbyb WHERE zdh = '总台一号机'")).toString(), QStringLiteral("系统管理员"));
        // One shift row in the whole table, so the first use opened no other besides that of the
        // first terminal.
        QCOMPARE(pc.scalar(QStringLiteral("SELECT COUNT(*) FROM u_zbyb")).toInt(), 1);
        QCOMPARE(terminalName(), QStringLiteral("总台一号机"));

        const ApplicationState &g = tavrinel();
        QCOMPARE(g.hotel_first_date, QDate(2026, 12, 17));
        QCOMPARE(g.g_v, QStringLiteral("c"));
        QCOMPARE(g.g_con, 1);
        QCOMPARE(g.g_gff, 1);
        QCOMPARE(g.g_print, 0);
        // The shift is opened in the administrator's name, yet nobody is logged in until the login
        // window has done its work.
        QVERIFY(session::current().login_name.isEmpty());
        QCOMPARE(pc.pauses, QList<int>{2});
    }

    // A database without the first terminal's row: the first use still completes and commits,
    // its shift is opened, and the terminal row stays missing.
    void firstUseKeepsAMissingTerminalRowMissing()
    {
        EMBEDDED_ONLY();
        NewPc pc;
        // Only the database is prepared, not the setting "firsted", so the PC still counts as new
        // and the guided first use runs on an existing file.
        pc.prepareDatabase({QStringLiteral("DELETE FROM u_zdszb")});
        pc.recorder.answer(1);
        pc.script.returns(QString::fromLatin1(names::w_first_password), QStringLiteral("管理员123"));
        pc.script.returns(QString::fromLatin1(names::w_settime), 1);
        QWidget *login = pc.start();
        QVERIFY(login);
        QCOMPARE(login->objectName(), QString::fromLatin1(names::w_login));
        QCOMPARE(pc.scalar(QStringLiteral("SELECT 整型值 FROM 系统设置表 WHERE 编号 = 3")).toInt(), 1);
        // Still no row afterwards, so start-up did not insert one, while the shift and the PC's
        // own terminal name were written all the same.
        QCOMPARE(pc.scalar(QStringLiteral("SELECT COUNT(*) FROM u_zdszb")).toInt(), 0);
        QCOMPARE(pc.scalar(QStringLiteral("SELECT zby FROM u_zbyb WHERE zdh = '总台一号机'")).toString(), QStringLiteral("系统管理员"));
        QCOMPARE(terminalName(), QStringLiteral("总台一号机"));
    }

    // Both ways of declining must leave the same state: at the welcome question, or later at the
    // password dialog, when the question has already been answered with Yes.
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
        // 2 is No and 1 is Yes. In the Yes row no result is scripted for the password window, so
        // it closes without one, as when cancelled.
        pc.recorder.answer(declineQuestion ? 2 : 1);
        // Null means start-up stopped before the login window.
        QVERIFY(!pc.start());
        // The first-use mark is still 0, so the next start offers the guidance again.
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
        // Row 3 gives the state of the first use and its date, row 1 the hotel's name and area;
        // the stored name has blanks around it that must not show up in the global state.
        pc.prepareDatabase({QStringLiteral("UPDATE 系统设置表 SET 整型值 = 1, 时间值 = '2026-01-02 00:00:00' WHERE 编号 = 3"),
                            QStringLiteral("UPDATE 系统设置表 SET 字串值200 = '  春江酒店 ', 字串值30 = '杭州' WHERE 编号 = 1"),
                            QStringLiteral("UPDATE jd_jfgz SET gffgz = 3")});
        QWidget *login = pc.start();
        QVERIFY(login);
        QCOMPARE(pc.recorder.count(), 0);
        QVERIFY(pc.script.opened().isEmpty());  // settime missing: no clock check
        // The setting was written before the start with 13:00, so this shows that the defaults of
        // a new PC do not overwrite an existing value.
        QCOMPARE(settingOr(QStringLiteral("leavetime"), QString()), QStringLiteral("13:00"));
        QCOMPARE(tavrinel().hotel_name, QStringLiteral("春江酒店"));
        QCOMPARE(tavrinel().hotel_area, QStringLiteral("杭州"));
        QCOMPARE(tavrinel().hotel_first_date, QDate(2026, 1, 2));
        QCOMPARE(tavrinel().g_gff, 3);
        QCOMPARE(tavrinel().g_print, 1);
    }

    // The edition, the one-card link and the restaurant link follow the PC's settings; missing,
    // the standard edition with both links off.
    void editionAndLinksFollowThePc_data()
    {
        QTest::addColumn<QStringList>("settings");  // name=value
        QTest::addColumn<int>("ver");
        QTest::addColumn<int>("ykt");
        QTest::addColumn<int>("zhb");
        // An empty list writes no setting at all, which has to give the same values as the row
        // that writes the standard ones.
        QTest::newRow("missing") << QStringList{} << 1 << 0 << 0;
        QTest::newRow("full edition, both links") << QStringList{"ver=2", "ykt=1", "zhb=1"} << 2 << 1 << 1;
        QTest::newRow("standard edition, links off") << QStringList{"ver=1", "ykt=0", "zhb=0"} << 1 << 0 << 0;
        // A text that is no number falls back to 1, the standard edition, and not to 0.
        QTest::newRow("not a number") << QStringList{QStringLiteral("ver=星级")} << 1 << 0 << 0;
    }
    void editionAndLinksFollowThePc()
    {
        EMBEDDED_ONLY();
        QFETCH(QStringList, settings);
        QFETCH(int, ver);
        QFETCH(int, ykt);
        QFETCH(int, zhb);
        NewPc pc;
        pc.setUpBefore();
        // Splits at the first equals sign: "ver=2" gives the name "ver" and the value "2".
        // Anything after a further equals sign would stay in the value.
        for (const QString &setting : settings)
            f_set_file(kSettingsSection, setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
        // Start-up must succeed in all four rows, even where the restaurant database cannot be
        // reached.
        QVERIFY(pc.start());
        QCOMPARE(tavrinel().g_ver, ver);
        QCOMPARE(tavrinel().g_ykt, ykt);
        QCOMPARE(tavrinel().g_zhb, zhb);
        // The restaurant link connects its database at start; this PC has none.
        QCOMPARE(pc.recorder.texts(), zhb == 1 ? QStringList{QStringLiteral("连接餐饮数据库不成功!")} : QStringList{});
    }

    // In the full edition the operator who logs in finds group registration and group check-in
    // on the frame's menu; in the standard edition they are hidden.
    void groupItemsOfTheEdition_data()
    {
        QTest::addColumn<QString>("ver");
        QTest::addColumn<bool>("offered");
        QTest::newRow("standard edition") << QString() << false;
        QTest::newRow("full edition") << "2" << true;
    }
    void groupItemsOfTheEdition()
    {
        EMBEDDED_ONLY();
        QFETCH(QString, ver);
        QFETCH(bool, offered);
        registerAllWindows();
        NewPc pc;
        pc.setUpBefore();
        connection::registerDataSource();
        {
            Transaction t(QStringLiteral("prepare"));
            QVERIFY(connection::open(t, *connection::dataSource()));
            fixtures::Hotel hotel(t);
            hotel.level(QStringLiteral("前台"), {17}).account(QStringLiteral("张三"), {.password = QStringLiteral("密码1")});
            // The builder calls are chained without separate checks, so their outcome is asked for
            // once at the end.
            QVERIFY(hotel.ok());
        }
        // An empty value means the setting is not written, so the standard row relies on the
        // default.
        if (!ver.isEmpty())
            f_set_file(kSettingsSection, QStringLiteral("ver"), ver);
        f_set_file(kSettingsSection, QStringLiteral("ftt"), QStringLiteral("0"));
        QWidget *login = pc.start();
        QVERIFY(login);
        driver::choose(driver::child<QComboBox>(*login, QStringLiteral("ddlb_1")), QStringLiteral("张三"));
        driver::type(driver::child<QLineEdit>(*login, QStringLiteral("sle_1")), QStringLiteral("密码1"));
        driver::click(*login, QStringLiteral("cb_3"));
        driver::settle();
        QVERIFY(w_main::instance());
        for (const QString &item : {QStringLiteral("m_团体登记"), QStringLiteral("m_团体入住")}) {
            QAction *entry = main_menu::find(m_main(), item);
            // The item has to be found in both editions. It is hidden in the standard one and not
            // removed, so whether it can be chosen is a separate check.
            QVERIFY(entry);
            QCOMPARE(main_menu::canChoose(m_main(), entry), offered);
        }
        // The main window is closed and its events handled while the database and settings of this
        // PC still exist.
        w_main::instance()->close();
        driver::settle();
    }

    // Each row removes one settings row that start-up cannot do without, on a PC marked as set up
    // before. The two cases have messages of their own.
    void stopsWhenItMust_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("message");
        QTest::newRow("hotel row missing") << QStringList{QStringLiteral("DELETE FROM 系统设置表 WHERE 编号 = 1")}
                                           << QStringLiteral("读取系统注册信息出现错误！");
        // The whole text is compared, so for a row that is simply absent nothing follows the line
        // break at the end.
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

    // The lock is claimed by the test itself, so start-up has to refuse even a claim held by its
    // own process.
    void refusesASecondCopy()
    {
        EMBEDDED_ONLY();
        NewPc pc;
        f_set_file(kSettingsSection, QStringLiteral("firsted"), QStringLiteral("0"));
        pc.prepareDatabase({QStringLiteral("UPDATE 系统设置表 SET 整型值 = 1 WHERE 编号 = 3")});
        // Claimed after NewPc is built, because its constructor releases the lock; its destructor
        // releases this one.
        QVERIFY(claimSingleInstance(QStringLiteral("管理系统 V1.0")));  // another copy of this hotel runs
        QVERIFY(!pc.start());
        QCOMPARE(pc.recorder.last().text, QStringLiteral("对不起，泰瑞宁酒店管理系统已经运行！"));
    }

    // The lock is the user's, in his runtime folder: one a copy holds in the machine's
    // temporary folder (another user's, or a copy outside this test) does not stop the start.
    void aLockInTheTemporaryFolderIsNotTheUsers()
    {
        // The lock's file name is not known here, so it is learned by claiming the lock, listing
        // the runtime folder and releasing it. A file of that same name is then locked in the
        // temporary folder while start-up runs.
        EMBEDDED_ONLY();
        const QString title = QStringLiteral("管理系统 V1.0");
        const QDir runtime(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
        // If both folders were the same, the file locked below would be the real lock and the test
        // would prove nothing.
        QVERIFY(runtime.absolutePath() != QDir::temp().absolutePath());
        QVERIFY(claimSingleInstance(title));
        const QStringList locks = runtime.entryList({QStringLiteral("tavrinel-*.lock")}, QDir::Files | QDir::Hidden);
        // Released before the count is checked, so a failing comparison does not leave the lock
        // held for later tests.
        releaseSingleInstance();
        QCOMPARE(locks.size(), 1);
        // Built before NewPc and destroyed after it, so this lock is held during the whole start;
        // QLockFile gives it up when destroyed.
        QLockFile elsewhere(QDir::temp().filePath(locks.first()));
        QVERIFY(elsewhere.tryLock(0));

        NewPc pc;
        pc.setUpBefore();
        QVERIFY2(pc.start(), qPrintable(pc.recorder.texts().join(QLatin1Char('\n'))));
    }

    // With "settime" set to 1 the clock check opens even on a PC set up before. No result is
    // scripted for it, so it closes as if it had not been confirmed, and start-up must then also
    // give up the database connection it had opened.
    void clockCheckNotConfirmedEndsStartUp()
    {
        EMBEDDED_ONLY();
        NewPc pc;
        f_set_file(kSettingsSection, QStringLiteral("firsted"), QStringLiteral("0"));
        f_set_file(kSettingsSection, QStringLiteral("settime"), QStringLiteral("1"));
        pc.prepareDatabase({QStringLiteral("UPDATE 系统设置表 SET 整型值 = 1 WHERE 编号 = 3")});
        QVERIFY(!pc.start());  // the clock check closed without a return value
        QCOMPARE(pc.script.opened(), QStringList{QString::fromLatin1(names::w_settime)});
        QVERIFY(!db::sqlca().isConnected());
    }

    // The chosen skin ends up in the registry, where "earlier" is written beforehand. A choice
    // that is out of range, switched off or absent must leave that value alone instead of clearing
    // it.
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
        // Empty content means the file is not written, which is the row without log.ini.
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

    // The hotel's name and area lose the spaces around them, nothing else (tabs and line breaks
    // are part of the text).
    void hotelIdentityTrimsSpacesOnly_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("held");
        QTest::newRow("spaces") << "  春江酒店 " << "春江酒店";
        // The blank at the end goes but the tab stays. QString::trimmed() would remove the tab and
        // the line break as well, so it cannot replace the present trimming.
        QTest::newRow("leading tab") << "\t春江酒店 " << "\t春江酒店";
        QTest::newRow("trailing line break") << " 春江酒店\n" << "春江酒店\n";
    }
    void hotelIdentityTrimsSpacesOnly()
    {
        EMBEDDED_ONLY();
        QFETCH(QString, stored);
        QFETCH(QString, held);
        NewPc pc;
        pc.setUpBefore();
        Transaction t(QStringLiteral("identity"));
        QVERIFY(t.connect(*connection::dataSource()));
        // The text is bound as a parameter, so tabs and line breaks reach the table unchanged.
        QVERIFY(t.execute(QStringLiteral("UPDATE 系统设置表 SET 字串值200 = ?, 字串值30 = ? WHERE 编号 = 1"), {stored, stored}));
        QVERIFY(t.commit());
        t.disconnect();
        QVERIFY(pc.start());
        QCOMPARE(tavrinel().hotel_name, held);
        QCOMPARE(tavrinel().hotel_area, held);
    }

    // The maker's details come from the build settings, so the about box shows them.
    void aboutBoxShowsTheProductIdentity()
    {
        EMBEDDED_ONLY();
        NewPc pc;
        pc.setUpBefore();
        QVERIFY(pc.start());
        const ApplicationState &g = tavrinel();
        // Global state on this side, build settings on the other, in the same order; a swapped
        // pair of values fails here even if both are filled in.
        const QStringList identity{g.g_name, g.g_xyname, g.g_area, g.g_company, g.g_phone, g.g_www, g.g_add, g.g_email};
        QCOMPARE(identity, (QStringList{build::kName, build::kTitle, build::kArea, build::kCompany, build::kPhone, build::kWebSite,
                                        build::kAddress, build::kEmail}));
        // The comparison above would also pass with two blank values, so each one must hold some
        // text.
        for (const QString &value : identity)
            QVERIFY(!value.trimmed().isEmpty());

        // openByName below finds windows by their registered name, so the registration has to come
        // first.
        registerAllWindows();
        QStringList shown;
        pc.script.on(QString::fromLatin1(names::w_about), [&shown](ResponseWindow &about) {
            // The texts are gathered in this order and compared as one list, so the labels and the
            // expected texts must stay in step.
            for (const char *label : {"st_1", "st_3", "st_12", "st_14", "shl_1", "shl_2"})
                shown << driver::child<QLabel>(about, QLatin1String(label))->text();
        });
        windows::openByName(QString::fromLatin1(names::w_about));
        // Neither the connection mode nor the edition is set on this PC, and the title then ends
        // in the words for a single-machine standard edition.
        QCOMPARE(shown, (QStringList{build::kTitle + QStringLiteral("单机标准版"),
                                     QStringLiteral("本软件版权归以下公司所有，未经许可不得复制：") + build::kCompany,
                                     QStringLiteral("电话:") + build::kPhone, build::kAddress, build::kWebSite, build::kEmail}));
    }

    // Qt's own texts (message-box buttons) follow the language, and every window carries the
    // program's icon rather than Qt's.
    void languageAndIconOfTheProgram_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("loginWindow");
        QTest::newRow("Chinese") << "c" << "qtbase_zh_CN.qm" << QString::fromLatin1(names::w_login);
        QTest::newRow("English") << "e" << "qtbase_en.qm" << QString::fromLatin1(names::w_login_e);
    }
    void languageAndIconOfTheProgram()
    {
        EMBEDDED_ONLY();
        QFETCH(QString, language);
        QFETCH(QString, catalogue);
        QFETCH(QString, loginWindow);
        const QString file = QDir(qt_translations::folder()).filePath(catalogue);
        // Checked first, so an absent translation file is reported with its path and not as a
        // wrong button text further down.
        QVERIFY2(QFile::exists(file), qPrintable(file + QStringLiteral(" is missing: scripts/install-deps.sh installs it "
                                                                       "(Debian package qt6-translations-l10n)")));
        NewPc pc;
        pc.setUpBefore();
        f_set_file(kSettingsSection, QStringLiteral("language"), language);
        // The icon is application-wide and would survive from an earlier test; clearing it proves
        // that this start set it.
        QApplication::setWindowIcon(QIcon());
        QWidget *login = pc.start();
        QVERIFY(login);
        QCOMPARE(login->objectName(), loginWindow);

        // Created after start-up, since the standard buttons take their texts when the box is
        // built and the translation must be in place by then.
        QMessageBox box(QMessageBox::Question, QStringLiteral("询问"), QStringLiteral("继续吗？"), QMessageBox::Yes | QMessageBox::No);
        const QString yes = box.button(QMessageBox::Yes)->text();
        const QString no = box.button(QMessageBox::No)->text();
        if (language == QLatin1String("c")) {
            // Chinese is matched by the word alone, so a shortcut letter around it does not
            // matter; the English texts are compared exactly.
            QVERIFY2(yes.contains(QStringLiteral("是")), qPrintable(yes));
            QVERIFY2(no.contains(QStringLiteral("否")), qPrintable(no));
        } else {
            QCOMPARE(yes, QStringLiteral("&Yes"));
            QCOMPARE(no, QStringLiteral("&No"));
        }

        const QIcon icon = QApplication::windowIcon();
        QVERIFY(!icon.isNull());
        QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
        QVERIFY(icon.availableSizes().contains(QSize(256, 256)));
        QVERIFY(!icon.pixmap(32, 32).isNull());
    }

    // A PC that was set up before and finds its embedded database gone says so with the path,
    // and makes a new empty one only when the operator asks for it.
    void lostDatabaseOfASetUpPc_data()
    {
        QTest::addColumn<bool>("dataSourceKept");
        QTest::addColumn<int>("answer");
        QTest::newRow("file gone, keep it so") << true << 2;
        QTest::newRow("file gone, make a new one") << true << 1;
        QTest::newRow("file and data source gone, keep it so") << false << 2;
        QTest::newRow("file and data source gone, make a new one") << false << 1;
    }
    void lostDatabaseOfASetUpPc()
    {
        EMBEDDED_ONLY();
        QFETCH(bool, dataSourceKept);
        QFETCH(int, answer);
        NewPc pc;
        // "firsted" without a database file is the state under test: the PC counts as set up, so
        // its file ought to exist.
        f_set_file(kSettingsSection, QStringLiteral("firsted"), QStringLiteral("0"));
        if (dataSourceKept)
            connection::registerDataSource();
        // Registering the data source writes only the setting. If it also made the file, the rows
        // that keep the data source would not test a lost one.
        QVERIFY(!QFile::exists(pc.databaseFile()));
        pc.recorder.answer(answer);
        // Queued for both answers but used only when a new database is made; after a No the
        // recorder holds a single box.
        pc.recorder.answer(1);  // the first-use welcome that follows a new database
        pc.script.returns(QString::fromLatin1(names::w_first_password), QStringLiteral("管理员123"));

        QWidget *login = pc.start();
        // value(0) gives an empty box when none was shown, so the comparisons fail cleanly instead
        // of reading past the end.
        const msg::Box question = pc.recorder.boxes().value(0);
        QCOMPARE(question.title, QStringLiteral("询问"));
        // The path has to appear as the platform writes it, hence the conversion of the
        // separators.
        QVERIFY2(question.text.contains(QDir::toNativeSeparators(pc.databaseFile())), qPrintable(question.text));
        QVERIFY(question.text.startsWith(QStringLiteral("找不到数据库文件")));
        QCOMPARE(question.icon, msg::Icon::Question);
        QCOMPARE(question.buttons, msg::Buttons::YesNo);
        QCOMPARE(question.defaultButton, 2);  // nothing is made by a hasty Enter
        if (answer == 2) {
            QVERIFY(!login);
            QCOMPARE(pc.recorder.count(), 1);
            QVERIFY(!QFile::exists(pc.databaseFile()));
            // A No must leave no trace: not only is the database absent, the program folder holds
            // no file at all.
            QVERIFY(QDir(paths::programFolder()).entryList(QDir::Files).isEmpty());
            QVERIFY(!db::sqlca().isConnected());
            return;
        }
        QVERIFY(login);
        QVERIFY(QFile::exists(pc.databaseFile()));
        QCOMPARE(pc.recorder.count(), 2);
        QCOMPARE(pc.recorder.last().title, QStringLiteral("欢迎"));
        // The new database has no first use behind it, so the guidance ran on this PC as well and
        // marked it as done.
        QCOMPARE(pc.scalar(QStringLiteral("SELECT 整型值 FROM 系统设置表 WHERE 编号 = 3")).toInt(), 1);
    }

    // An embedded database in a network folder is refused at the start, the folder named, before
    // anything opens or makes a file there: the program folder of a new PC, or the folder the
    // data source of a PC set up before names (which stays as it is).
    void networkFolderIsRefused_data()
    {
        QTest::addColumn<quint32>("fileSystem");
        QTest::addColumn<bool>("dataSourceFolder");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("opening");
        const QString chinese = QStringLiteral("数据库文件所在的文件夹在网络上：\n");
        const QString english = QStringLiteral("The database file is in a network folder:\n");
        // The rows pair each kind of network file system with one of the two places a database
        // folder can come from, and use both languages.
        QTest::newRow("NFS, program folder") << 0x6969u << false << "c" << chinese;
        QTest::newRow("SMB, data source folder") << 0x517Bu << true << "e" << english;
        QTest::newRow("CIFS, data source folder") << 0xFF534D42u << true << "c" << chinese;
        QTest::newRow("SMB2, program folder") << 0xFE534D42u << false << "e" << english;
    }
    void networkFolderIsRefused()
    {
        EMBEDDED_ONLY();
        QFETCH(quint32, fileSystem);
        QFETCH(bool, dataSourceFolder);
        QFETCH(QString, language);
        QFETCH(QString, opening);
        NewPc pc;
        QTemporaryDir share;
        QVERIFY(share.isValid());
        const QString file = dataSourceFolder ? share.filePath(QStringLiteral("hotel.db")) : pc.databaseFile();
        if (dataSourceFolder) {
            // The database is made in the program folder and moved to the share while the real
            // file system type is still in use; after the replacement below, opening it there is
            // refused.
            pc.setUpBefore();
            QVERIFY(QFile::rename(pc.databaseFile(), file));
            registry::set(connection::kDataSourceKey, QStringLiteral("DatabaseFile"), file);
        }
        f_set_file(kSettingsSection, QStringLiteral("language"), language);
        const QString folder = QFileInfo(file).absolutePath();
        // Only the folder under test is given the network type; any other folder gets a different
        // number. Comparing QDir objects and not strings keeps differences in spelling the path
        // from mattering.
        embedded::setFileSystemType([&](const QString &asked) { return QDir(asked) == QDir(folder) ? fileSystem : 0xEF53u; });
        // Restores the normal lookup on each way out, including a QVERIFY that returns early.
        // Being declared after the folder name, the guard also runs before the name that the
        // lookup refers to is destroyed.
        const auto local = qScopeGuard([] { embedded::setFileSystemType(nullptr); });
        // The listing before the start is compared with the one at the end, so a side file or an
        // empty database left in the folder would show.
        const QStringList before = QDir(folder).entryList(QDir::Files);

        QVERIFY(!pc.start());
        QCOMPARE(pc.recorder.count(), 1);
        QCOMPARE(pc.recorder.last().title, QStringLiteral("错误"));
        QCOMPARE(pc.recorder.last().icon, msg::Icon::StopSign);
        // The message names the folder on a line of its own after the opening; what follows that
        // line is left open here.
        QVERIFY2(pc.recorder.last().text.startsWith(opening + QDir::toNativeSeparators(folder) + QLatin1Char('\n')),
                 qPrintable(pc.recorder.last().text));
        QVERIFY(!db::sqlca().isConnected());
        // Nor does any other connection of the program open it.
        Transaction other(QStringLiteral("other"));
        ConnectionSpec there;
        there.database = file;
        QString why;
        QVERIFY(!connection::open(other, there, &why));
        QVERIFY2(why.contains(QDir::toNativeSeparators(folder)), qPrintable(why));
        QCOMPARE(QDir(folder).entryList(QDir::Files), before);
        // A PC set up before keeps its data source pointing at the share, while a new PC has none
        // registered, which value_or turns into an empty path.
        QCOMPARE(connection::dataSource().value_or(ConnectionSpec()).database, dataSourceFolder ? file : QString());
    }

    // Two PCs set up a new database at once: the one that comes second is told and keeps
    // nothing, so the password the first one set stays.
    void firstUseOnlyOnce()
    {
        EMBEDDED_ONLY();
        NewPc pc;
        pc.recorder.answer(1);
        // The handler runs while the password window is open, which is the moment between
        // start-up's first look at the mark and its own writing. Start-up therefore has to check
        // the mark again when it writes.
        pc.script.on(QString::fromLatin1(names::w_first_password), [](ResponseWindow &window) {
            // Meanwhile another PC finished the first use with its own password.
            Transaction other(QStringLiteral("other pc"));
            QVERIFY(other.connect(*connection::dataSource()));
            QVERIFY(other.execute(QStringLiteral("UPDATE 系统设置表 SET 整型值 = 1 WHERE 编号 = 3")));
            QVERIFY(other.execute(QStringLiteral("UPDATE 操作员工表 SET 密码 = ? WHERE 姓名 = '系统管理员'"),
                                  {text::passwordDigest(QStringLiteral("另一台123"))}));
            // This commit can succeed only if start-up holds no write lock while the window is
            // open, as SQLite allows one writer at a time.
            QVERIFY(other.commit());
            // Returns a valid password, so the refusal that follows comes from the database's
            // state and not from a cancelled window.
            window.closeWithReturn(QStringLiteral("管理员123"));
        });
        QVERIFY(!pc.start());
        QCOMPARE(pc.recorder.last().title, QStringLiteral("错误"));
        QCOMPARE(pc.recorder.last().text, QStringLiteral("该数据库已由另一台电脑完成初始化，请重新启动系统！"));
        // The password that stays is the other PC's; this one's was given but never stored.
        QVERIFY(text::passwordMatches(pc.scalar(QStringLiteral("SELECT 密码 FROM 操作员工表 WHERE 姓名 = '系统管理员'")).toString(),
                                      QStringLiteral("另一台123")));
        QCOMPARE(pc.scalar(QStringLiteral("SELECT COUNT(*) FROM u_zbyb")).toInt(), 0);
        QCOMPARE(terminalName(), QString());
    }

    // A second PC joins the hotel's database server: connection mode "2" in its settings and
    // the server in log.ini [DATA]; it starts on the server and logs in there. A chain store
    // ("lsd" "1") gets the chain-store login.
    void secondPcJoinsTheServer_data()
    {
        QTest::addColumn<bool>("chainStore");
        QTest::newRow("network") << false;
        QTest::newRow("chain store") << true;
    }
    void secondPcJoinsTheServer()
    {
        // The reverse of EMBEDDED_ONLY: this runs only where the tests have a server.
        if (onlySqlite())
            QSKIP("server mode connects a database server; the SQLite run has none");
        QFETCH(bool, chainStore);
        NewPc pc;
        TestDatabase database;
        REQUIRE_DATABASE(database);
        const ConnectionSpec server = database.connectionSpec();
        fixtures::Hotel hotel(database.sqlca());
        // Row 3 with 1 marks the server's first use as done, so the second PC is not guided
        // through it again.
        hotel.setting(3, {.integer = 1, .time = at(QStringLiteral("2026-01-02 00:00:00"))})
            .setting(1, {.text200 = QStringLiteral("春江酒店")})
            .level(QStringLiteral("前台"), {1})
            .account(QStringLiteral("张三"), {.password = QStringLiteral("密码1")});
        QVERIFY(hotel.ok());
        // The preparing connection is closed, so start-up has to reach the server through log.ini
        // alone.
        database.sqlca().disconnect();

        f_set_file(kSettingsSection, QStringLiteral("con"), QStringLiteral("2"));
        if (chainStore)
            f_set_file(kSettingsSection, QStringLiteral("lsd"), QStringLiteral("1"));
        pc.settings.writeProgramFile(QStringLiteral("log.ini"),
                                     QStringLiteral("[DATA]\nDBMS=PostgreSQL\nDATABASE=%1\nSERVERNAME=%2:%3\nLOGID=%4\n")
                                         .arg(server.database, server.host)
                                         .arg(server.port)
                                         .arg(server.user)
                                         .toUtf8());
        pc.script.returns(QString::fromLatin1(names::w_settime), 1);  // a new PC checks its clock
        if (chainStore)
            pc.recorder.answer(1);  // no head office in logls.ini: work without it

        QWidget *login = pc.start();
        QVERIFY(login);
        QCOMPARE(tavrinel().g_con, 2);
        QCOMPARE(tavrinel().g_lsd, chainStore ? 1 : 0);
        // Driver and database name together show that the main connection went to the server; the
        // absent file below shows that no embedded database was made on the way.
        QCOMPARE(db::sqlca().connectionSpec().driver, QStringLiteral("QPSQL"));
        QCOMPARE(db::sqlca().connectionSpec().database, server.database);
        QCOMPARE(tavrinel().hotel_name, QStringLiteral("春江酒店"));
        QVERIFY(!QFile::exists(pc.databaseFile()));  // no embedded database on this PC
        if (chainStore) {
            QCOMPARE(login->objectName(), QString::fromLatin1(names::w_login_ls));
            // The chain-store row ends with the right login window; the login itself is tried in
            // the other row.
            return;
        }
        QCOMPARE(login->objectName(), QString::fromLatin1(names::w_login));
        QCOMPARE(pc.recorder.count(), 0);

        driver::choose(driver::child<QComboBox>(*login, QStringLiteral("ddlb_1")), QStringLiteral("张三"));
        driver::type(driver::child<QLineEdit>(*login, QStringLiteral("sle_1")), QStringLiteral("密码1"));
        driver::click(*login, QStringLiteral("cb_3"));
        QCOMPARE(session::current().login_name, QStringLiteral("张三"));
        QVERIFY(w_main::instance());
        // Exactly one login event is written, read from the server over the test's own connection.
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM 员工登录表 WHERE 员工名称 = '张三' AND 登录事件 = 1")).toInt(), 1);
        w_main::instance()->close();
        driver::settle();
    }

    // The data source is repaired once when it is missing or wrong; the database is made on the spot.
    void connectionRepairsTheDataSource()
    {
        EMBEDDED_ONLY();
        NewPc pc;
        // A data source that is present but points to a folder that does not exist. The repair
        // replaces the path with the one in the program folder.
        registry::set(connection::kDataSourceKey, QStringLiteral("Driver"), QStringLiteral("QSQLITE"));
        registry::set(connection::kDataSourceKey, QStringLiteral("DatabaseFile"), QStringLiteral("/no/such/folder/x.db"));
        QVERIFY(f_connect(QStringLiteral("log.ini"), 1));
        QCOMPARE(connection::dataSource()->database, paths::inProgramFolder(QStringLiteral("tavrinel.db")));
        QVERIFY(QFile::exists(paths::inProgramFolder(QStringLiteral("tavrinel.db"))));
        // Compares addresses: in this mode sqlhy is the same connection as sqlca and not a second
        // one to the same file.
        QVERIFY(&db::sqlhy() == &db::sqlca());
    }

    // The failure says why on the line under it, never with the login's password.
    void connectionFailureStopsTheProgram_data()
    {
        QTest::addColumn<int>("site");
        QTest::addColumn<QByteArray>("logIni");
        QTest::addColumn<QString>("reason");  // what the reason line holds; empty: any reason
        // The site is passed to f_connect: 1 uses the embedded database, 2 the server described in
        // log.ini.
        QTest::newRow("local database cannot be made") << 1 << QByteArray() << QString();
        QTest::newRow("server without settings") << 2 << QByteArray() << QStringLiteral("no database interface is configured");
        QTest::newRow("server of an unknown kind") << 2 << QByteArray("[DATA]\r\nDBMS=Sybase\r\n")
                                                   << QStringLiteral("no database interface is configured");
        // The client library names the server's folder, which here holds the password.
        QTest::newRow("server out of reach, its folder the password")
            << 2 << QByteArray("[DATA]\nDBMS=PostgreSQL\nDATABASE=hotel\nSERVERNAME=/nowhere-pw-7q:1\nLOGID=hotel\nLOGPASS=pw-7q\n")
            << QStringLiteral("/nowhere-******/");
    }
    void connectionFailureStopsTheProgram()
    {
        EMBEDDED_ONLY();
        QFETCH(int, site);
        QFETCH(QByteArray, logIni);
        QFETCH(QString, reason);
        NewPc pc;
        if (!logIni.isEmpty())
            pc.settings.writeProgramFile(QStringLiteral("log.ini"), logIni);
        if (site == 1)
            paths::setProgramFolder(QStringLiteral("/dev/null/program"));  // nowhere a file can be made
        QVERIFY(!f_connect(QStringLiteral("log.ini"), site));
        QCOMPARE(pc.recorder.count(), 1);
        QCOMPARE(pc.recorder.last().title, QStringLiteral("提示"));
        const QStringList lines = pc.recorder.last().text.split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), QStringLiteral("数据库连接失败"));
        // The first line is the fixed heading; the rest is the reason, which must not be blank.
        const QString said = lines.mid(1).join(QLatin1Char('\n'));
        QVERIFY2(!said.trimmed().isEmpty() && said.contains(reason) && !said.contains(QLatin1String("pw-7q")), qPrintable(said));
    }

    // Start-up on a server database of an earlier version holding views of the operator's: one
    // the new columns no longer fit is named on screen and the start goes on; one the upgrade
    // cannot take out of its way (a routine returns its rows) stops the start with the reason,
    // the database left at its version with the view in place.
    void startUpgradesUnderTheOperatorsViews_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("connects");
        QTest::addColumn<QString>("said");
        // int4range takes integers. Once ljjf is a BIGINT the call no longer matches, so the view
        // cannot be created again after the upgrade.
        const QString unfit = QStringLiteral("CREATE VIEW probe_ranges AS SELECT int4range(ljjf, ljjf + 1) AS r FROM u_vipkh");
        QTest::newRow("a view that no longer fits")
            << QStringList{unfit} << true
            << QStringLiteral("下列视图已不适用于升级后的数据表，已从数据库中移出，其定义保存在表 db_views_aside 中：\npublic.probe_ranges");
        // The function returns rows of the view's type, so PostgreSQL will not drop the view while
        // the function depends on it.
        QTest::newRow("a view a routine returns")
            << QStringList{unfit, QStringLiteral("CREATE FUNCTION probe_list() RETURNS SETOF probe_ranges LANGUAGE sql "
                                                 "AS 'SELECT * FROM probe_ranges'")}
            << false
            << QStringLiteral("数据库连接失败\nversion 20, taking out view public.probe_ranges: ");
    }
    void startUpgradesUnderTheOperatorsViews()
    {
        if (onlySqlite())
            QSKIP("the embedded database's versions only add columns, which no view stands in the way of");
        QFETCH(QStringList, statements);
        QFETCH(bool, connects);
        QFETCH(QString, said);
        NewPc pc;
        TestDatabase database(false);
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        const int widePoints = 20;  // u_vipkh.ljjf becomes BIGINT
        // Only the versions below 20 are applied, which leaves a database at version 19, just
        // before the column is widened. The views are created on that state.
        QList<schema::Version> before;
        for (const schema::Version &version : schema::versions()) {
            if (version.number < widePoints)
                before.append(version);
        }
        QString error;
        QVERIFY2(schema::upgrade(t, before, &error), qPrintable(error));
        for (const QString &statement : statements)
            QVERIFY2(t.execute(statement), qPrintable(t.sqlerrtext));
        QVERIFY(t.commit());
        t.disconnect();
        const ConnectionSpec server = database.connectionSpec();
        pc.settings.writeProgramFile(QStringLiteral("log.ini"),
                                     QStringLiteral("[DATA]\nDBMS=PostgreSQL\nDATABASE=%1\nSERVERNAME=%2:%3\nLOGID=%4\n")
                                         .arg(server.database, server.host)
                                         .arg(server.port)
                                         .arg(server.user)
                                         .toUtf8());

        // The upgrade happens while connecting, so its outcome decides what f_connect returns.
        QCOMPARE(f_connect(QStringLiteral("log.ini"), 2), connects);
        QCOMPARE(pc.recorder.count(), 1);
        QCOMPARE(pc.recorder.last().title, QStringLiteral("提示"));
        // The notice on success is fully known and compared whole. On failure the database's own
        // words follow the step that failed, so just the beginning is compared.
        QVERIFY2(connects ? pc.recorder.last().text == said : pc.recorder.last().text.startsWith(said),
                 qPrintable(pc.recorder.last().text));
        // After a failure the version is 19 and not something in between: the step to 20 was
        // undone as a whole.
        QCOMPARE(database.scalar(QStringLiteral("SELECT MAX(version) FROM db_schema_version")).toInt(),
                 connects ? schema::latestVersion() : widePoints - 1);
        // to_regclass gives NULL for an unknown name instead of raising an error, so one query
        // serves both rows: the view is gone after a success and still there after a failure.
        QCOMPARE(database.scalar(QStringLiteral("SELECT to_regclass('probe_ranges') IS NULL")).toBool(), connects);
    }

    // The restaurant link is switched on in the global state after NewPc has reset it. Its
    // database cannot be reached here, which must cost one message but not the main connection:
    // f_connect still returns true and sqlcy stays unconnected.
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

// The class is declared in a source file, so the output of Qt's moc has to be included below it;
// without that the Q_OBJECT class would not link.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
