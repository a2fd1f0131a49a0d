/*
 * Drives the three login windows against a prepared test database and compares captions, fonts,
 * messages and side effects exactly. Each test builds a Fixture, has it store the operators and
 * opens one window through it; the login tests then fill the fields and click a button or send a
 * key. The outcome is read back from recorded message boxes, the session, the globals, the journal
 * table and the connection. Much of that state is shared by the whole process, so the Fixture sets
 * it up first and takes windows and connections down at the end. Stores and ini files have to be
 * in place before a login is triggered.
 */
#include "app/connection.h"
#include "app/names.h"
#include "app/w_login_e.h"
#include "app/w_login_ls.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "hotel_fixtures.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "response_script.h"
#include "shell/w_main.h"
#include "test_database.h"
#include "test_environment.h"
#include "type_sizes.h"

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Serves both as the terminal name of this PC and as the desk of the stored shift, so that a login
// on the terminal meets that shift. Several expected messages spell the name out and must change
// together with it.
const QString kDesk = QStringLiteral("总台一号机");
// Goes into the stored shift through at() and is also appended unchanged to expected messages, so
// it has to keep the format in which the window shows a time.
const QString kShiftStart = QStringLiteral("2026-12-17 08:00:00");

// The row stays uncommitted until the caller commits. A failing QVERIFY2 returns from this helper
// only: the failure is recorded, but the calling test runs on.
void addStore(Transaction &t, const QString &number, const QString &name, const QString &address)
{
    QVERIFY2(t.execute(QStringLiteral("INSERT INTO jd_mdmc (bh, mdmc, ip, zd_flag) VALUES (?, ?, ?, '分店')"),
                       {number, name, address}),
             qPrintable(t.sqlerrtext));
}

// Sends the key straight to the widget, so neither focus nor an active window is needed. sendEvent
// returns after the handlers have run, and callers can check the result on the next line.
void pressEnter(QWidget *target)
{
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
}

// Test functions run outside an event loop, where Qt holds back deletions requested with
// deleteLater. The first call delivers the ordinary queued events, which may request such
// deletions; the second names DeferredDelete to carry them out.
void processClosing()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Operators 张三 (level 前台, front-desk right) and 李四 (level 后台, without it); 孤儿 names a
// level that does not exist. The end of the program is recorded, not carried out.
struct Fixture {
    // The members exist before this body runs, so the temporary program folder is already there
    // when g_ini is built from it. resetGlobals comes first because it would undo the assignments
    // below. Tests that need other globals set them after construction.
    Fixture()
    {
        resetGlobals();
        program::resetEnded();
        program::setEndHandler([](int) {});
        tavrinel().g_v = QStringLiteral("e");
        tavrinel().g_ini = QDir(settings.programFolder()).filePath(QStringLiteral("log.ini"));
        tavrinel().gs_lsini = QStringLiteral("logls.ini");
    }
    // The body runs before the members are destroyed, so the windows go while the database and
    // settings still exist. After a successful login the window may have deleted itself; the
    // QPointer is then null and the delete does nothing.
    ~Fixture()
    {
        delete window;
        if (w_main::instance())
            delete w_main::instance();
        connection::headOffice().disconnect();
        program::setEndHandler(nullptr);
        program::resetEnded();
    }
    // False means the database is not ready or some step failed; the && chain skips the remaining
    // inserts after the first failure. The commit matters because a login that reconnects sees
    // committed rows only.
    bool prepare()
    {
        if (!database.isReady())
            return false;
        Transaction &t = database.sqlca();
        bool ok = true;
        ok = ok && fixtures::addLevel(t, QStringLiteral("前台"), {1, 2});
        ok = ok && fixtures::addLevel(t, QStringLiteral("后台"), {5});
        ok = ok && fixtures::addOperator(t, QStringLiteral("张三"), QStringLiteral("密码1"), QStringLiteral("前台"));
        ok = ok && fixtures::addOperator(t, QStringLiteral("李四"), QStringLiteral("abc"), QStringLiteral("后台"));
        ok = ok && fixtures::addOperator(t, QStringLiteral("孤儿"), QStringLiteral("abc"), QStringLiteral("无此等级"));
        return ok && t.commit();
    }
    template <typename W>
    W *open()
    {
        auto *opened = new W;
        // Stored before the window is opened, so that child() and the destructor can already reach
        // it.
        window = opened;
        windows::open(opened);
        return opened;
    }
    template <typename T>
    T *child(const char *name) const
    {
        // Looks the widget up by object name and type. The result is null if the window is gone or
        // has no such child, so tests either check the pointer or rely on a widget known to exist.
        return window ? window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }
    // Counts all rows, so a test expects 0 after a refused login and 1 after a successful one.
    int journalRows() const { return database.scalar(QStringLiteral("SELECT COUNT(*) FROM 员工登录表")).toInt(); }
    // log.ini in the program folder: section DATA for the given database of the test server.
    void writeServerFile(const QString &file, const QString &databaseName, const QString &serverName = {}) const
    {
        // The three-argument arg() fills all places in one pass, so a percent sign in a name is
        // not taken for another place. With serverName left out, SERVERNAME is written empty and
        // the server has to come from the store's address.
        const ConnectionSpec target = database.connectionSpec();
        settings.writeProgramFile(file, QStringLiteral("[DATA]\nDBMS=PostgreSQL\nDATABASE=%1\nSERVERNAME=%2\nLOGID=%3\n")
                                            .arg(databaseName, serverName, target.user)
                                            .toUtf8());
    }
    QString serverAddress() const
    {
        // Joined as host:port, the same form as the store addresses such as /nowhere-1:1111.
        const ConnectionSpec target = database.connectionSpec();
        return QStringLiteral("%1:%2").arg(target.host).arg(target.port);
    }

    // Members are destroyed in reverse order, so the temporary settings, declared first, outlast
    // the database and the recorders.
    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
    ResponseScript script;
    // Turns null by itself when the window is deleted, which is how tests see that a login closed
    // it.
    QPointer<QWidget> window;
};

// Two tests let the login reconnect by host and port, which needs a database server; they skip
// themselves when this is false.
bool onPostgres()
{
    return TestDatabase::backend() == QLatin1String("postgres");
}

} // namespace

class LoginVariantsTest : public QObject {
    Q_OBJECT
private slots:
    // The labels are 9-point Arial and the two visible buttons 9-point 宋体 in every edition,
    // though the buttons' class carries Arial 12.
    void typeSizesAsDesigned_data()
    {
        QTest::addColumn<QString>("edition");
        for (const char *edition : {names::w_login, names::w_login_e, names::w_login_ls})
            QTest::newRow(edition) << QString::fromLatin1(edition);
    }
    void typeSizesAsDesigned()
    {
        QFETCH(QString, edition);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        if (edition == QLatin1String(names::w_login_e))
            f.open<w_login_e>();
        else if (edition == QLatin1String(names::w_login_ls))
            f.open<w_login_ls>();
        else
            f.open<w_login>();
        // wrongTypeSizes reports deviations as text, and an empty text means none. Comparing with
        // QString() puts the deviations into the failure message.
        QCOMPARE(wrongTypeSizes(f.window, {{"st_1", 9, false, "Arial"}, {"st_2", 9, false, "Arial"},
                                           {"cb_3", 9, false, "宋体"}, {"cb_4", 9, false, "宋体"}}),
                 QString());
    }

    // English captions; the hidden buttons keep their Chinese texts; the hint moved to st_3.
    void englishWindowCaptions()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        f.open<w_login_e>();
        QCOMPARE(f.window->objectName(), QString::fromLatin1(names::w_login_e));
        QCOMPARE(f.window->windowTitle(), QStringLiteral("User login"));
        const QList<std::pair<const char *, QString>> labels = {
            {"st_1", QStringLiteral("Login name:")},
            {"st_2", QStringLiteral("Password:")},
            {"st_3", QStringLiteral("Presses the F2 key registrationo onstage terminal")},
            {"st_4", QString()},
        };
        for (const auto &[name, caption] : labels) {
            auto *label = f.child<QLabel>(name);
            QVERIFY2(label, name);
            QCOMPARE(label->text(), caption);
        }
        const QList<std::tuple<const char *, QString, bool>> buttons = {
            {"cb_3", QStringLiteral("Ok(&Y)"), true},
            {"cb_4", QStringLiteral("Cancel(&N)"), true},
            {"cb_1", QStringLiteral("确定(&Y)"), false},
            {"cb_2", QStringLiteral("取消(&N)"), false},
        };
        for (const auto &[name, caption, shown] : buttons) {
            auto *button = f.child<QPushButton>(name);
            QVERIFY2(button, name);
            QCOMPARE(button->text(), caption);
            // isVisibleTo tells whether the button would show together with the window, so the
            // check does not depend on the window being on screen.
            QCOMPARE(button->isVisibleTo(f.window), shown);
        }
        QCOMPARE(f.child<QLineEdit>("sle_1")->maxLength(), 30);
        QVERIFY(f.child<QComboBox>("ddlb_1")->findText(QStringLiteral("张三")) >= 0);
    }

    // Every message of the Ok button, by situation: title and text exactly.
    void englishButtonLoginMessages_data()
    {
        // An empty terminal leaves the PC unregistered and an empty holder stores no shift.
        // attemptsLeft is the counter before the click, so 1 makes a wrong password the last
        // attempt.
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("terminal");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<int>("attemptsLeft");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("loggedIn");
        const QString information = QStringLiteral("Information");
        QTest::newRow("holder of the terminal's shift")
            << "张三" << "密码1" << kDesk << "张三" << 3 << information
            << QStringLiteral("〖张三〗you are the cashier of 〖总台一号机〗,starting time：") + kShiftStart << true;
        QTest::newRow("front-desk right, another on duty")
            << "张三" << "密码1" << kDesk << "李四" << 3 << information
            << QStringLiteral("〖张三〗login successfully，although your login account has the right of cashier ，\n"
                              "but operator of 〖总台一号机〗 is [李四].by the normal work shift,you can get the right of cashier,\n"
                              "you have not the right of cashier if login now.")
            << true;
        QTest::newRow("no front-desk right, another on duty")
            << "李四" << "abc" << kDesk << "张三" << 3 << information
            << QStringLiteral("〖李四〗login successfully，the cashier of 〖总台一号机〗is [张三]，\nstarting time is ") + kShiftStart
            << true;
        QTest::newRow("unregistered PC, front-desk right")
            << "张三" << "密码1" << "" << "" << 3 << information
            << QStringLiteral("〖张三〗login successfully，although your login account has the right of cashier ，\n"
                              "But the station is not the terminal or has not been registered to the terminal,"
                              "you have not the right of cashier if login now.")
            << true;
        QTest::newRow("unregistered PC, no front-desk right")
            << "李四" << "abc" << "" << "" << 3 << "提示" << QStringLiteral("〖李四〗login successfully") << true;
        // Titles are compared to the letter: this one starts in lower case, while the success
        // messages mostly use Information and some rows keep the Chinese title.
        QTest::newRow("wrong password, attempts left")
            << "张三" << "错的" << "" << "" << 3 << "information" << QStringLiteral("password error,please input again!") << false;
        QTest::newRow("wrong password, last attempt")
            << "张三" << "错的" << "" << "" << 1 << "提示"
            << QStringLiteral("对不起，你没有提供正确用户名/密码\n或者该账号禁止登录，系统拒绝你使用！") << false;
        // The password is right here, but the operator's level has no rights to load, so the login
        // stops after the name has been checked.
        QTest::newRow("rights level missing")
            << "孤儿" << "abc" << "" << "" << 3 << "提示" << QStringLiteral("权限读入错误，\n请与开发商联系取得技术支持！") << false;
    }
    void englishButtonLoginMessages()
    {
        QFETCH(QString, who);
        QFETCH(QString, password);
        QFETCH(QString, terminal);
        QFETCH(QString, holder);
        QFETCH(int, attemptsLeft);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, loggedIn);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        // The shift has to be stored before the click, since the message names its holder and
        // starting time.
        if (!holder.isEmpty())
            fixtures::Hotel(f.database.sqlca()).shift(kDesk, {.onDuty = holder, .start = at(kShiftStart)});
        if (!terminal.isEmpty())
            setTerminalName(terminal);
        auto *window = f.open<w_login_e>();
        // Set after opening, because the window starts with three attempts of its own.
        window->tretry = attemptsLeft;
        f.child<QComboBox>("ddlb_1")->setCurrentText(who);
        f.child<QLineEdit>("sle_1")->setText(password);
        // Drops anything recorded while the window opened, so the count of 1 below belongs to the
        // click alone.
        f.recorder.clear();
        f.child<QPushButton>("cb_3")->click();

        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().text, text);
        QCOMPARE(f.recorder.last().title, title);
        // 孤儿 is the exception: the name is already in the session when loading the rights fails,
        // although there is no journal row and no main window.
        QCOMPARE(session::current().login_name == who, loggedIn || who == QStringLiteral("孤儿"));
        QCOMPARE(f.journalRows(), loggedIn ? 1 : 0);
        QCOMPARE(bool(w_main::instance()), loggedIn);
        // The only row that starts at 1 is the one with the last wrong password. The missing
        // rights level starts at 3 and leaves the program running.
        QCOMPARE(program::hasEnded(), attemptsLeft == 1);
        QCOMPARE(tavrinel().g_v, QStringLiteral("e"));  // the login leaves the language alone
    }

    // Enter runs the login of the hidden default button with its Chinese messages, on the same
    // attempt counter; F2 and the success message stay Chinese too.
    void englishWindowEnterLoginStaysChinese()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        auto *window = f.open<w_login_e>();
        auto *list = f.child<QComboBox>("ddlb_1");
        auto *password = f.child<QLineEdit>("sle_1");
        list->setCurrentText(QStringLiteral("李四"));

        password->setText(QStringLiteral("错的"));
        f.child<QPushButton>("cb_3")->click();
        QCOMPARE(f.recorder.last().text, QStringLiteral("password error,please input again!"));
        password->setText(QStringLiteral("错的"));
        // The same wrong password as before, now by Enter: the wording changes to Chinese, which
        // shows that another login routine ran.
        pressEnter(password);
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        QCOMPARE(f.recorder.last().text, QStringLiteral("用户名/密码错误，系统无法通过验证。请重输！"));
        // Both routines count down together: 3 at the start, 2 after the Ok button, 1 after Enter.
        QCOMPARE(window->tretry, 1);

        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        // No terminal name is set yet, so F2 opens the registration window, which the script
        // records. Once the name is set, the same key only reports it.
        QCoreApplication::sendEvent(window, &f2);
        QCOMPARE(f.script.opened(), QStringList{QString::fromLatin1(names::w_ztzdpz)});
        setTerminalName(kDesk);
        QCoreApplication::sendEvent(window, &f2);
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        QCOMPARE(f.recorder.last().text, QStringLiteral("本机已注册总台终端,终端名称为:总台一号机"));

        // The stored password is abc, so blanks around the typed one must not count. Enter is sent
        // to the operator list this time, to cover both fields.
        password->setText(QStringLiteral(" abc "));
        pressEnter(list);
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        // The terminal is registered but no shift was stored for it, so the holder between the
        // brackets and the starting time are both empty.
        QCOMPARE(f.recorder.last().text,
                 QStringLiteral("〖李四〗登录成功，〖总台一号机〗前台当班的服务员是[]，\n其接班的时间是"));
        QCOMPARE(session::current().login_name, QStringLiteral("李四"));
        QCOMPARE(tavrinel().g_v, QStringLiteral("e"));
        QVERIFY(w_main::instance());
        // The login window goes away only once the queued events are processed; before that the
        // pointer would still be set.
        processClosing();
        QVERIFY(!f.window);
        QVERIFY(!program::hasEnded());
    }

    // The store list: ordered by number, names as stored, the first one shown; the operator
    // name field starts empty and takes the focus.
    void chainWindowListsTheStores()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        Transaction &t = f.database.sqlca();
        // Inserted as 3, 1, 2 so that the expected order 1, 2, 3 cannot come from the order of
        // insertion. The blank after 总店 must survive into the list.
        addStore(t, QStringLiteral("3"), QStringLiteral("西店"), QStringLiteral("/nowhere-3:3"));
        addStore(t, QStringLiteral("1"), QStringLiteral("总店 "), QStringLiteral("/nowhere-1:1"));
        addStore(t, QStringLiteral("2"), QStringLiteral("东店"), QStringLiteral("/nowhere-2:2"));
        QVERIFY(t.commit());
        auto *window = f.open<w_login_ls>();
        QCOMPARE(f.window->windowTitle(), QStringLiteral("酒店客房用户登录"));
        // The operator is typed in this edition, so the list of names must not exist.
        QVERIFY(!f.child<QComboBox>("ddlb_1"));
        QCOMPARE(f.child<QLabel>("st_3")->text(), QStringLiteral("门店名(&M):"));
        QCOMPARE(f.child<QLabel>("st_1")->text(), QStringLiteral("用户名(&U):"));
        QCOMPARE(f.child<QLabel>("st_2")->text(), QStringLiteral("密    码(&P):"));
        QCOMPARE(f.child<QLabel>("st_4")->text(), QStringLiteral("按F2键注册总台终端"));
        auto *stores = f.child<QComboBox>("ddlb_md");
        QVERIFY(stores);
        QStringList names;
        for (int i = 0; i < stores->count(); ++i)
            names << stores->itemText(i);
        QCOMPARE(names, (QStringList{QStringLiteral("总店 "), QStringLiteral("东店"), QStringLiteral("西店")}));
        QCOMPARE(stores->currentText(), QStringLiteral("总店 "));
        auto *user = f.child<QLineEdit>("sle_user");
        QVERIFY(user);
        QCOMPARE(user->text(), QString());
        QCOMPARE(user->echoMode(), QLineEdit::Normal);
        // focusWidget gives the child that would hold the focus once the window is active, so the
        // test works without real activation.
        QCOMPARE(window->focusWidget(), user);
        QCOMPARE(window->tretry, 3);
        QVERIFY(session::current().g_mdmc.isEmpty());
    }

    // Each attempt looks up the shown store's address and hands it to the store connection,
    // by OK and by Enter alike. The addresses lead nowhere: the connection fails, says so and
    // ends the program before any operator is checked.
    void chainLoginConnectsTheChosenStore_data()
    {
        // storeIndex is the zero-based position in the list, and -1 means that no stores are
        // inserted at all. trigger is an object name: cb_3 is clicked, any other widget receives
        // Enter.
        QTest::addColumn<int>("storeIndex");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("first store, OK") << 0 << "cb_3" << "/nowhere-1" << 1111;
        QTest::newRow("second store, OK") << 1 << "cb_3" << "/nowhere-2" << 2222;
        // This store is saved with two trailing blanks, and its address must still be found from
        // the name shown in the list.
        QTest::newRow("store name with trailing blank, Enter in the password") << 2 << "sle_1" << "/nowhere-3" << 3333;
        QTest::newRow("second store, Enter in the store list") << 1 << "ddlb_md" << "/nowhere-2" << 2222;
        QTest::newRow("second store, Enter in the name") << 1 << "sle_user" << "/nowhere-2" << 2222;
        QTest::newRow("no stores: an empty address") << -1 << "cb_3" << "" << -1;
    }
    void chainLoginConnectsTheChosenStore()
    {
        QFETCH(int, storeIndex);
        QFETCH(QString, trigger);
        QFETCH(QString, host);
        QFETCH(int, port);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        Transaction &t = f.database.sqlca();
        if (storeIndex >= 0) {
            addStore(t, QStringLiteral("1"), QStringLiteral("总店"), QStringLiteral("/nowhere-1:1111"));
            addStore(t, QStringLiteral("2"), QStringLiteral("东店"), QStringLiteral("/nowhere-2:2222"));
            addStore(t, QStringLiteral("3"), QStringLiteral("西店  "), QStringLiteral("/nowhere-3:3333"));
            QVERIFY(t.commit());
        }
        // Driver and database name come from this file, but its server must give way to the
        // store's address, so /ignored:9 may not turn up below.
        f.settings.writeProgramFile(QStringLiteral("log.ini"),
                                    "[DATA]\nDBMS=PostgreSQL\nDATABASE=no_such_store\nSERVERNAME=/ignored:9\n");
        auto *window = f.open<w_login_ls>();
        auto *stores = f.child<QComboBox>("ddlb_md");
        stores->setCurrentIndex(storeIndex);
        f.child<QLineEdit>("sle_user")->setText(QStringLiteral("张三"));
        f.child<QLineEdit>("sle_1")->setText(QStringLiteral("密码1"));
        if (trigger == QLatin1String("cb_3"))
            f.child<QPushButton>("cb_3")->click();
        else
            pressEnter(window->findChild<QWidget *>(trigger));

        // The specification still holds the values of the failed attempt. The address is split at
        // the colon: /nowhere-2:2222 gives host /nowhere-2 and port 2222, and the empty address
        // gives an empty host and port -1.
        const ConnectionSpec tried = db::sqlca().connectionSpec();
        QCOMPARE(tried.driver, QStringLiteral("QPSQL"));
        QCOMPARE(tried.database, QStringLiteral("no_such_store"));
        QCOMPARE(tried.host, host);
        QCOMPARE(tried.port, port);
        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        // The first line of the text is fixed; what follows the line break is the driver's reason,
        // which varies and is only required not to be blank.
        QCOMPARE(f.recorder.last().text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("数据库连接失败"));
        QVERIFY2(!f.recorder.last().text.section(QLatin1Char('\n'), 1).trimmed().isEmpty(), qPrintable(f.recorder.last().text));  // the reason
        QVERIFY(program::hasEnded());
        QVERIFY(session::current().login_name.isEmpty());
        QVERIFY(session::current().g_mdmc.isEmpty());
        // A failed connection costs no attempt, unlike a wrong password.
        QCOMPARE(window->tretry, 3);
        QCOMPARE(f.journalRows(), 0);
    }

    // On the store's server: a rejected attempt still connects the store and records its name;
    // the typed name is compared as typed, so a leading blank fails; the login runs on the
    // store's database and opens the frame.
    void chainLoginOnTheStoreServer()
    {
        if (!onPostgres())
            QSKIP("the chain login reconnects to a database server; the SQLite run has none");
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        Transaction &t = f.database.sqlca();
        addStore(t, QStringLiteral("1"), QStringLiteral("总店"), QStringLiteral("/nowhere:1"));
        // Only the second store leads to the real server, so the login can succeed only if it uses
        // the chosen store and not the first.
        addStore(t, QStringLiteral("2"), QStringLiteral("东店"), f.serverAddress());
        QVERIFY(t.commit());
        // The store's database is the test database itself, so the prepared operators are found
        // after reconnecting and the journal row can be read back.
        f.writeServerFile(QStringLiteral("log.ini"), f.database.connectionSpec().database, QStringLiteral("/ignored:9"));
        const ConnectionSpec server = f.database.connectionSpec();

        auto *window = f.open<w_login_ls>();
        auto *stores = f.child<QComboBox>("ddlb_md");
        auto *user = f.child<QLineEdit>("sle_user");
        auto *password = f.child<QLineEdit>("sle_1");
        stores->setCurrentIndex(1);
        user->setText(QStringLiteral("张三"));
        password->setText(QStringLiteral("错的"));
        f.child<QPushButton>("cb_3")->click();
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        QCOMPARE(f.recorder.last().text, QStringLiteral("用户名/密码错误，系统无法通过验证。请重输！"));
        // The store name is set as soon as the store is connected, before the operator is
        // accepted.
        QCOMPARE(session::current().g_mdmc, QStringLiteral("东店"));
        QVERIFY(db::sqlca().isConnected());
        QCOMPARE(db::sqlca().connectionSpec().host, server.host);
        QCOMPARE(db::sqlca().connectionSpec().port, server.port);
        QCOMPARE(window->tretry, 2);

        // The password is right this time, so the leading blank in the name alone causes the
        // refusal. It uses up another attempt, from 2 to 1, and the field keeps the text as typed.
        user->setText(QStringLiteral(" 张三"));
        password->setText(QStringLiteral("密码1"));
        f.child<QPushButton>("cb_3")->click();
        QCOMPARE(f.recorder.last().text, QStringLiteral("用户名/密码错误，系统无法通过验证。请重输！"));
        QCOMPARE(window->tretry, 1);
        QVERIFY(session::current().login_name.isEmpty());
        QCOMPARE(user->text(), QStringLiteral(" 张三"));

        user->setText(QStringLiteral("张三"));
        password->setText(QStringLiteral(" 密码1 "));
        pressEnter(password);
        QCOMPARE(session::current().login_name, QStringLiteral("张三"));
        QCOMPARE(session::current().g_mdmc, QStringLiteral("东店"));
        // Blanks around the password are removed, and the field itself shows the trimmed text; the
        // name gets no such treatment.
        QCOMPARE(password->text(), QStringLiteral("密码1"));
        QCOMPARE(user->text(), QStringLiteral("张三"));
        QCOMPARE(f.recorder.last().text,
                 QStringLiteral("〖张三〗登录成功，你登录的账号虽然具有前台操作权限，\n"
                                "但本机不是总台终端或未注册总台终端,登录进去将无前台操作权。"));
        // Compares addresses: outside chain mode both names must stand for the very same
        // connection object, not for two equal ones.
        QCOMPARE(&db::sqlhy(), &db::sqlca());
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 员工名称 FROM 员工登录表 WHERE 登录事件 = 1")).toString(),
                 QStringLiteral("张三"));
        QVERIFY(w_main::instance());
        processClosing();
        QVERIFY(!f.window);
        QVERIFY(!program::hasEnded());
    }

    // Chain mode with the head office out of reach: No ends the program before the operator
    // is checked; Yes goes on with the member data in the store's database.
    void chainLoginWithoutTheHeadOffice_data()
    {
        // The number is the button the recorder returns for the question: 1 is Yes, 2 is No.
        QTest::addColumn<int>("answer");
        QTest::newRow("work offline") << 1;
        QTest::newRow("do not") << 2;
    }
    void chainLoginWithoutTheHeadOffice()
    {
        QFETCH(int, answer);
        if (!onPostgres())
            QSKIP("the chain login reconnects to a database server; the SQLite run has none");
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        Transaction &t = f.database.sqlca();
        addStore(t, QStringLiteral("1"), QStringLiteral("总店"), f.serverAddress());
        QVERIFY(t.commit());
        f.writeServerFile(QStringLiteral("log.ini"), f.database.connectionSpec().database);
        // The head office address leads nowhere while the store's own is real, so the store
        // connects and only the second connection fails.
        f.writeServerFile(QStringLiteral("logls.ini"), QStringLiteral("member"), QStringLiteral("/nowhere:1"));
        // Without these two globals the login would not try the head office; they are set after
        // the Fixture has reset everything.
        tavrinel().g_lsd = 1;
        tavrinel().g_con = 2;

        f.open<w_login_ls>();
        f.child<QLineEdit>("sle_user")->setText(QStringLiteral("李四"));
        f.child<QLineEdit>("sle_1")->setText(QStringLiteral("abc"));
        // Has to be given before the click, because the question is asked and answered while
        // click() is still running.
        f.recorder.answer(answer);
        f.child<QPushButton>("cb_3")->click();
        // The first box is the question; after Yes the login goes on and adds its own message, so
        // last() would be the wrong one.
        QCOMPARE(f.recorder.boxes().first().title, QStringLiteral("询问"));
        QCOMPARE(f.recorder.boxes().first().text, QStringLiteral("总部数据库连接失败,是否采用断网处理方式?"));
        const bool offline = answer == 1;
        QCOMPARE(program::hasEnded(), !offline);
        // Yes sets the offline flag and completes the login with one journal row. No ends the
        // program with the flag at 0 and no operator in the session.
        QCOMPARE(tavrinel().g_lsdw, offline ? 1 : 0);
        QCOMPARE(session::current().login_name, offline ? QStringLiteral("李四") : QString());
        QCOMPARE(f.journalRows(), offline ? 1 : 0);
        // Working offline, member data uses the store's connection object itself.
        if (offline)
            QCOMPARE(&db::sqlhy(), &db::sqlca());
    }
};

// Supplies main() with an application object, which the widgets need. The moc output is included
// below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(LoginVariantsTest)
#include "tst_login_variants.moc"
