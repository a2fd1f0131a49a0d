/*
 * Tests the login from its parts up to the whole window: how right flags are packed into a number,
 * what login::check() returns, says and stores for a name and password, and how w_login drives it
 * and hands over to the main window. Each database test builds a LoginFixture and calls prepare()
 * before anything else. Results are read from the current session, the login journal and the
 * recorded message boxes. The last test adds a head office database and follows a pending card
 * save through the login that settles it.
 */
#include "app/login.h"
#include "app/names.h"
#include "app/w_login.h"
#include "hotel/card_journal.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "hotel_fixtures.h"
#include "invariants.h"
#include "member_fixture.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "response_script.h"
#include "shell/w_main.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The same name goes into the shift record and the terminal registration; a desk counts as this
// PC's own only when the two agree.
const QString kDesk = QStringLiteral("总台一号机");

// A database with two levels (front desk with flag 1, back office without) and three operators.
struct LoginFixture {
    LoginFixture()
    {
        resetGlobals();
        program::resetEnded();
        // An empty handler keeps the test process alive when the third failed attempt ends the
        // program.
        program::setEndHandler([](int) {});
    }
    ~LoginFixture() { program::setEndHandler(nullptr); }
    bool prepare()
    {
        // A database that is not ready makes prepare() return false, so the test stops at its
        // QVERIFY instead of running statements on it.
        if (!database.isReady())
            return false;
        Transaction &t = database.sqlca();
        bool ok = true;
        // Each step runs only if those before it succeeded, so the first failure skips the rest
        // and the commit too. The numbers are right flags counted from 1.
        ok = ok && fixtures::addLevel(t, QStringLiteral("前台"), {1, 2, 17});
        ok = ok && fixtures::addLevel(t, QStringLiteral("后台"), {5});
        ok = ok && fixtures::addOperator(t, QStringLiteral("张三"), QStringLiteral("密码1"), QStringLiteral("前台"));
        ok = ok && fixtures::addOperator(t, QStringLiteral("李四"), QStringLiteral("abc"), QStringLiteral("后台"));
        // The extra 1 bars this account; its password is right, so a refusal can only come from
        // the bar.
        ok = ok && fixtures::addOperator(t, QStringLiteral("王五"), QStringLiteral("abc"), QStringLiteral("前台"), 1);
        // A digest stored in upper case (older tools wrote it so) still matches.
        ok = ok && t.execute(QStringLiteral("UPDATE 操作员工表 SET 密码 = UPPER(密码) WHERE 姓名 = '张三'"));
        return ok && t.commit();
    }
    // Counts every event, so an exit written when the main window closes would count as well as a
    // login.
    int journalRows() const { return database.scalar(QStringLiteral("SELECT COUNT(*) FROM 员工登录表")).toInt(); }

    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
};

} // namespace

class LoginTest : public QObject {
    Q_OBJECT
private slots:
    void packsRightFlags_data()
    {
        QTest::addColumn<QVariantList>("flags");
        QTest::addColumn<qint64>("packed");
        QTest::addColumn<bool>("isNull");
        QVariantList none, all;
        for (int k = 0; k < 18; ++k) {
            none << 0;
            all << 1;
        }
        auto with = [&](int flag, QVariant value) {
            QVariantList flags = none;
            // Flags are numbered from 1 and the list from 0, so flag 7 is entry 6. The copy leaves
            // the shared all-zero list unchanged for the next row.
            flags[flag - 1] = std::move(value);
            return flags;
        };
        QTest::newRow("none") << none << qint64(0) << false;
        // Flag n weighs 2 to the power n, so 18 set flags give 2 + 4 + ... + 262144 = 524286. The
        // lowest bit is never used by a flag of 1.
        QTest::newRow("all") << all << qint64(524286) << false;
        QTest::newRow("flag 1") << with(1, 1) << qint64(2) << false;
        QTest::newRow("flag 16") << with(16, 1) << qint64(65536) << false;
        QTest::newRow("flag 18") << with(18, 1) << qint64(262144) << false;
        // The values are weighted and added, not tested for being set: 2 times 2 is 4, the same as
        // flag 2 alone.
        QTest::newRow("a 2 carries") << with(1, 2) << qint64(4) << false;
        // One unknown flag makes the whole result null, even though the other 17 are known to be
        // 0.
        QTest::newRow("one null") << with(7, QVariant()) << qint64(0) << true;
    }
    void packsRightFlags()
    {
        QFETCH(QVariantList, flags);
        QFETCH(qint64, packed);
        QFETCH(bool, isNull);
        const auto result = f_power_num(flags);
        QCOMPARE(!result.has_value(), isNull);
        // The value is read only when there is one; for the null row the comparison above is the
        // whole test.
        if (result)
            QCOMPARE(*result, packed);
    }

    void attemptsCountDown()
    {
        LoginFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        // The counter is passed by reference and belongs to the caller: two failures take it from
        // 3 to 1, and both keys draw on the same count.
        int tretry = 3;
        QCOMPARE(login::check(login::Key::Button, QStringLiteral("张三"), QStringLiteral("错的"), tretry), login::Outcome::Retry);
        QCOMPARE(login::check(login::Key::Enter, QStringLiteral("张三"), QStringLiteral("错的"), tretry), login::Outcome::Retry);
        QCOMPARE(tretry, 1);
        QCOMPARE(f.recorder.last().text, QStringLiteral("用户名/密码错误，系统无法通过验证。请重输！"));
        // Spaces around name and password are not part of them; the stored digest's case does not matter.
        QCOMPARE(login::check(login::Key::Button, QStringLiteral(" 张三 "), QStringLiteral(" 密码1 "), tretry), login::Outcome::LoggedIn);
        QCOMPARE(session::current().login_name, QStringLiteral("张三"));
        QCOMPARE(session::current().login_type, QStringLiteral("前台"));
        // The session keeps the digest as the program computes it, not the upper-case form that
        // prepare() stored.
        QCOMPARE(session::current().login_pwd, text::passwordDigest(QStringLiteral("密码1")));
        QCOMPARE(session::current().g_temp_real, QStringLiteral("张三"));
        // One row after three calls: the two failures before the success were not journaled.
        QCOMPARE(f.journalRows(), 1);

        // With one attempt left, a wrong password gives Refused with its own message instead of
        // another Retry.
        tretry = 1;
        QCOMPARE(login::check(login::Key::Button, QStringLiteral("张三"), QStringLiteral("x"), tretry), login::Outcome::Refused);
        QCOMPARE(f.recorder.last().text, QStringLiteral("对不起，你没有提供正确用户名/密码\n或者该账号禁止登录，系统拒绝你使用！"));
        QCOMPARE(f.journalRows(), 1);
    }

    void refusesWhoMayNotLogIn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::newRow("barred account, right password") << "王五" << "abc";
        QTest::newRow("unknown operator") << "赵六" << "abc";
        QTest::newRow("administrator before the first use set a password") << "系统管理员" << "";
        // The password exists, but for a different operator, so it must be looked up together with
        // the name.
        QTest::newRow("another operator's password") << "李四" << "密码1";
    }
    void refusesWhoMayNotLogIn()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        LoginFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        int tretry = 3;
        // A barred account gets the same Retry as an unknown name, so the outcome does not tell
        // the two apart.
        QCOMPARE(login::check(login::Key::Button, name, password, tretry), login::Outcome::Retry);
        QVERIFY(session::current().login_name.isEmpty());
        QCOMPARE(f.journalRows(), 0);
    }

    // Who holds the front desk, and the exact message, for both keys alike. The Enter login
    // packs the rights (前台: flags 1, 2 and 17; 后台: flag 5), one less when the operator has the
    // front-desk right and another holds the shift; the button login leaves them.
    void decidesTheFrontDeskDuty_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("terminal");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("frontName");
        QTest::addColumn<qint64>("power");
        const QString start = QStringLiteral("2026-12-17 08:00:00");
        // Flags 1, 2 and 17 give 2 + 4 + 131072 = 131078; flag 5 alone gives 32.
        const qint64 frontDesk = 2 + 4 + 131072;
        const qint64 backOffice = 32;
        for (int key : {int(login::Key::Button), int(login::Key::Enter)}) {
            const bool enter = key == int(login::Key::Enter);
            // The key is part of the row name, because the same five cases run once for the button
            // and once for Enter and would otherwise share their names.
            const QByteArray k = enter ? "enter: " : "button: ";
            QTest::newRow(k + "holder logs in") << key << kDesk << "张三" << "张三"
                                                << QStringLiteral("〖张三〗你是〖总台一号机〗前台值班员，你的接班时间是：") + start << "张三"
                                                << (enter ? frontDesk : 0);
            // One less turns 131078 into 131077, that is 131072 + 4 + 1: the bit of flag 1 is gone
            // and the otherwise unused lowest bit is set.
            QTest::newRow(k + "front-desk right, other on duty")
                << key << kDesk << "李四" << "张三"
                << QStringLiteral("〖张三〗登录成功，你登录的账号虽然具有前台权限，\n但〖总台一号机〗前班操作员是[李四]。你只有通过\n"
                                  "正常的交接班才能获前台操作权限，\n现在你登录进去没有前台操作权。")
                << "李四" << (enter ? frontDesk - 1 : 0);
            QTest::newRow(k + "no right, other on duty")
                << key << kDesk << "张三" << "李四"
                << QStringLiteral("〖李四〗登录成功，〖总台一号机〗前台当班的服务员是[张三]，\n其接班的时间是") + start << "张三"
                << (enter ? backOffice : 0);
            // The desk has a holder in the database here too, but a PC without a terminal name
            // belongs to no desk, so the front name stays empty and the rights are not reduced.
            QTest::newRow(k + "unregistered PC, right")
                << key << "" << "张三" << "张三"
                << QStringLiteral("〖张三〗登录成功，你登录的账号虽然具有前台操作权限，\n但本机不是总台终端或未注册总台终端,登录进去将无前台操作权。")
                << "" << (enter ? frontDesk : 0);
            QTest::newRow(k + "unregistered PC, no right") << key << "" << "张三" << "李四" << QStringLiteral("〖李四〗登录成功") << ""
                                                           << (enter ? backOffice : 0);
        }
    }
    void decidesTheFrontDeskDuty()
    {
        QFETCH(int, key);
        QFETCH(QString, terminal);
        QFETCH(QString, holder);
        QFETCH(QString, who);
        QFETCH(QString, message);
        QFETCH(QString, frontName);
        QFETCH(qint64, power);
        LoginFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        // The shift is stored in every row, also for an unregistered PC, so the terminal name
        // alone decides whether it matters.
        fixtures::Hotel(f.database.sqlca()).shift(kDesk, {.onDuty = holder, .start = at(QStringLiteral("2026-12-17 08:00:00"))});
        if (!terminal.isEmpty())
            setTerminalName(terminal);
        int tretry = 3;
        // Only 张三 has a password of his own among the operators in these rows; the other uses abc.
        const QString password = who == QStringLiteral("张三") ? QStringLiteral("密码1") : QStringLiteral("abc");
        QCOMPARE(login::check(login::Key(key), who, password, tretry), login::Outcome::LoggedIn);
        QCOMPARE(f.recorder.last().text, message);
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        QCOMPARE(session::current().g_zd, terminal);
        QCOMPARE(session::current().login_front_name, frontName);
        // The button rows expect 0 because the fixture starts from a fresh session and that login
        // does not touch the rights.
        QCOMPARE(session::current().login_power, power);
    }

    // The journal rows and the operator's login time take the server clock as the program reads
    // it (here replaced); the Enter login packs the rights, the button login leaves them as they
    // were.
    void journalsTheLoginAndPacksTheRights()
    {
        LoginFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        // With the clock replaced, both logins fall on the same instant, and the times can be
        // compared exactly.
        FakeServerClock clock(at(QStringLiteral("1999-12-17 09:30:00")));
        int tretry = 3;
        session::setPower(8);  // left from an earlier login: the Enter key journals it
        QCOMPARE(login::check(login::Key::Enter, QStringLiteral("李四"), QStringLiteral("abc"), tretry), login::Outcome::LoggedIn);
        QCOMPARE(session::current().login_power, 32);  // flag 5
        QCOMPARE(session::current().login_time, at(QStringLiteral("1999-12-17 09:30:00")));
        // The session still holds 32 from the Enter login before; the button login of 张三 changes
        // the operator but not the rights.
        QCOMPARE(login::check(login::Key::Button, QStringLiteral("张三"), QStringLiteral("密码1"), tretry), login::Outcome::LoggedIn);
        QCOMPARE(session::current().login_power, 32);
        Transaction &t = f.database.sqlca();
        QStringList journal;
        // The two login times are equal, so the rows are sorted by name; the expected list puts 张三
        // first, as the code points of the two surnames do.
        for (const Row &row : t.select(QStringLiteral("SELECT 登录事件, 登录时间, 员工名称, 登录权限 FROM 员工登录表 ORDER BY 员工名称")))
            journal << QStringLiteral("%1 %2 %3 %4")
                           .arg(row.integer(QStringLiteral("登录事件")))
                           .arg(row.text(QStringLiteral("员工名称")))
                           .arg(row.integer(QStringLiteral("登录权限")))
                           .arg(row.dateTime(QStringLiteral("登录时间")).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        // Enter journals the rights it found, 8, before it packs the new 32. The button login
        // journals 0, although the session holds 32 at that moment.
        QCOMPARE(journal, (QStringList{QStringLiteral("1 张三 0 1999-12-17 09:30:00"),
                                       QStringLiteral("1 李四 8 1999-12-17 09:30:00")}));
    }

    // A journal that cannot be written: nothing is kept, the operator is told why, the window closes.
    void journalFailureKeepsNothing()
    {
        LoginFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        Transaction &t = f.database.sqlca();
        // The operators can still be read, so the login gets as far as the journal and fails
        // there. The rename is committed; otherwise the login's own rollback would bring the table
        // back.
        QVERIFY(t.execute(QStringLiteral("ALTER TABLE 员工登录表 RENAME TO 员工登录表_gone")) && t.commit());
        int tretry = 3;
        // Failed, not Retry: the name and password were right, so another attempt would not help.
        QCOMPARE(login::check(login::Key::Button, QStringLiteral("张三"), QStringLiteral("密码1"), tretry), login::Outcome::Failed);
        const msg::Box box = f.recorder.last();
        QCOMPARE(box.title, QStringLiteral("提示"));
        // The beginning and end of the text are fixed; the part between is the database's reason
        // and differs by backend, so it only has to name the table.
        QVERIFY2(box.text.startsWith(QStringLiteral("登录事件写入错误，")), qPrintable(box.text));
        QVERIFY2(box.text.endsWith(QStringLiteral("\n请与开发商联系取得技术支持！")), qPrintable(box.text));
        QVERIFY2(box.text.contains(QStringLiteral("员工登录表")), qPrintable(box.text));  // the database's reason
        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(session::current().login_power, 0);
        // The failed insert must not leave a transaction open, or later statements would join it.
        QVERIFY(!t.inTransaction());
    }

    // Only spaces around the name and the password are dropped; a tab or a line break is part
    // of what was typed.
    void trimsSpacesOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("spaces around both") << " 张三  " << " 密码1 " << true;
        // Were the tab trimmed like a space, this would be a correct login.
        QTest::newRow("tab after the name") << "张三\t" << "密码1" << false;
        QTest::newRow("line break before the name") << "\n张三" << "密码1" << false;
        QTest::newRow("tab after the password") << "张三" << "密码1\t" << false;
    }
    void trimsSpacesOnly()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, loggedIn);
        LoginFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        int tretry = 3;
        QCOMPARE(login::check(login::Key::Button, name, password, tretry),
                 loggedIn ? login::Outcome::LoggedIn : login::Outcome::Retry);
        // The session gets the name without its spaces, so it equals the stored one; after a
        // failure it stays empty.
        QCOMPARE(session::current().login_name, loggedIn ? QStringLiteral("张三") : QString());
    }

    void levelWithoutRightsClosesTheWindow()
    {
        LoginFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        Transaction &t = f.database.sqlca();
        // The operator is complete except that his level does not exist, so the password passes
        // and reading the rights finds nothing.
        QVERIFY(fixtures::addOperator(t, QStringLiteral("孤儿"), QStringLiteral("abc"), QStringLiteral("不存在")));
        QVERIFY(t.commit());
        int tretry = 3;
        QCOMPARE(login::check(login::Key::Button, QStringLiteral("孤儿"), QStringLiteral("abc"), tretry), login::Outcome::Failed);
        QCOMPARE(f.recorder.last().text, QStringLiteral("权限读入错误，\n请与开发商联系取得技术支持！"));
        // The name is already in the session when the rights fail to load, while the journal has
        // no row yet. A caller must go by the outcome, not by whether a name is set.
        QCOMPARE(session::current().login_name, QStringLiteral("孤儿"));
        QCOMPARE(f.journalRows(), 0);
    }

    void loginWindowFlow()
    {
        LoginFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        Transaction &t = f.database.sqlca();
        // The stored name gets blanks on both sides, so the list has to trim it for the check
        // below.
        QVERIFY(t.execute(QStringLiteral("UPDATE 操作员工表 SET 姓名 = ' 李四 ' WHERE 姓名 = '李四'")) && t.commit());
        f.settings.writeProgramFile(QStringLiteral("vestral.ini"), "[sys]\r\nlogin=张三\r\n");
        // The global must name the file written just above, since the window takes its preset
        // operator from there.
        tavrinel().ini_file = QStringLiteral("vestral.ini");
        // Records the response windows that get opened, so the terminal registration can be
        // checked by name. It must exist before the first F2.
        ResponseScript script;

        auto *window = new w_login;
        windows::open(window);
        auto *list = window->findChild<QComboBox *>(QStringLiteral("ddlb_1"));
        auto *password = window->findChild<QLineEdit *>(QStringLiteral("sle_1"));
        QVERIFY(list && password);
        QStringList listed;
        for (int i = 0; i < list->count(); ++i)
            listed << list->itemText(i);
        QVERIFY(listed.contains(QStringLiteral("李四")));  // listed without its blanks
        QVERIFY(listed.contains(QStringLiteral("王五")));  // barred operators are listed too
        QCOMPARE(list->currentText(), QStringLiteral("张三"));  // the preset operator

        // F2 on an unregistered PC opens the terminal registration; on a registered one it tells the name.
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        // sendEvent() does not take ownership of the event, so the one on the stack can be sent
        // again after the PC is registered.
        QCoreApplication::sendEvent(window, &f2);
        QCOMPARE(script.opened(), QStringList{QString::fromLatin1(names::w_ztzdpz)});
        setTerminalName(kDesk);
        QCoreApplication::sendEvent(window, &f2);
        QCOMPARE(f.recorder.last().text, QStringLiteral("本机已注册总台终端,终端名称为:总台一号机"));
        // Still one: the second F2 only showed a message and opened no further window.
        QCOMPARE(script.opened().size(), 1);

        // Enter in the password runs the login; success opens the frame and closes the window.
        password->setText(QStringLiteral("密码1"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(password, &enter);
        QCOMPARE(session::current().login_name, QStringLiteral("张三"));
        QVERIFY(w_main::instance());
        // No event loop is running here, so queued work is delivered by hand. Deferred deletions
        // are not part of a plain call and must be asked for by their type; without the second
        // call the login window could still be found.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!windows::find(QString::fromLatin1(names::w_login)));
        // The main window is closed inside the test, both to have the exit journaled and to leave
        // no window for the next test.
        w_main::instance()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Closing the frame journals the exit.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 员工登录表 WHERE 登录事件 = 2")).toInt(), 1);
    }

    // The password selects its whole text as it takes the focus, entered by a click too.
    void passwordSelectsItsTextOnEntry()
    {
        LoginFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        auto *window = new w_login;
        windows::open(window);
        window->activateWindow();
        // Keyboard focus is only given inside the active window, so the click must wait until the
        // window system has activated it.
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto *password = driver::child<QLineEdit>(*window, QStringLiteral("sle_1"));
        driver::type(password, QStringLiteral("abc"));
        // Typing has already put the focus into the password field; it must leave first, or the
        // click would not be an entry.
        driver::child<QPushButton>(*window, QStringLiteral("cb_3"))->setFocus(Qt::TabFocusReason);
        // A click normally sets the cursor and drops the selection, so selecting on focus alone
        // would be undone by the same click.
        QTest::mouseClick(password, Qt::LeftButton, {}, password->rect().center());
        driver::settle();
        QVERIFY(password->hasFocus());
        QCOMPARE(password->selectionStart(), 0);
        // All three characters of abc are selected, from position 0.
        QCOMPARE(password->selectionLength(), 3);
        window->close();
        driver::settle();
    }

    // The operator list drops only the spaces around stored names: a name that holds a tab is
    // listed with it and logs in as it is stored.
    void operatorListKeepsWhatIsNotASpace()
    {
        LoginFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        Transaction &t = f.database.sqlca();
        QVERIFY(fixtures::addOperator(t, QStringLiteral("赵六\t"), QStringLiteral("abc"), QStringLiteral("后台")));
        // The commit covers the operator added just above as well as this update. The two names
        // differ in what surrounds them, a tab or spaces, and only the spaces may go.
        QVERIFY(t.execute(QStringLiteral("UPDATE 操作员工表 SET 姓名 = ' 李四  ' WHERE 姓名 = '李四'")) && t.commit());

        auto *window = new w_login;
        windows::open(window);
        auto *list = driver::child<QComboBox>(*window, QStringLiteral("ddlb_1"));
        // An exact match fails if even one of the stored spaces is left in the list.
        QVERIFY(list->findText(QStringLiteral("李四"), Qt::MatchExactly) >= 0);
        driver::choose(list, QStringLiteral("赵六\t"));
        driver::type(driver::child<QLineEdit>(*window, QStringLiteral("sle_1")), QStringLiteral("abc"));
        driver::click(*window, QStringLiteral("cb_3"));
        // The tab has to survive the list, the trimming in the check and the lookup; losing it at
        // any step would end in a failed attempt.
        QCOMPARE(session::current().login_name, QStringLiteral("赵六\t"));
        QVERIFY(w_main::instance());
        w_main::instance()->close();
        driver::settle();
    }

    // A name that comes back shorter than two bytes (spaces aside) is a failed attempt like a
    // wrong password: the retry message with one attempt less, the third time the refusal and
    // the end of the program, nothing journaled. A Chinese character is two bytes.
    void aNameShorterThanTwoBytesIsAFailedAttempt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("one letter") << "a" << false;
        QTest::newRow("an empty name") << "" << false;
        QTest::newRow("two letters") << "ab" << true;
        // One character long, like the row "a", but allowed: the limit counts bytes, and a Chinese
        // character makes two.
        QTest::newRow("one Chinese character") << "张" << true;
    }
    void aNameShorterThanTwoBytesIsAFailedAttempt()
    {
        QFETCH(QString, name);
        QFETCH(bool, loggedIn);
        LoginFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        Transaction &t = f.database.sqlca();
        // The operator exists, with this very password and a valid level, so for the short names
        // nothing but the length can cause the failure.
        QVERIFY(fixtures::addOperator(t, name, QStringLiteral("abc"), QStringLiteral("后台")));
        QVERIFY(t.commit());

        auto *window = new w_login;
        windows::open(window);
        driver::choose(driver::child<QComboBox>(*window, QStringLiteral("ddlb_1")), name);
        auto *password = driver::child<QLineEdit>(*window, QStringLiteral("sle_1"));
        const QString retry = QStringLiteral("用户名/密码错误，系统无法通过验证。请重输！");
        const QString refused = QStringLiteral("对不起，你没有提供正确用户名/密码\n或者该账号禁止登录，系统拒绝你使用！");
        // Collects the message of each attempt, so that their order can be compared as a whole.
        QStringList told;
        // A good name needs one round; a short one uses all three attempts.
        for (int attempt = 1; attempt <= (loggedIn ? 1 : 3); ++attempt) {
            driver::type(password, QStringLiteral("abc"));
            QVERIFY(driver::click(*window, QStringLiteral("cb_3")));
            told << f.recorder.last().text;
            // 2 are left after the first failure and 1 after the second. The third ends the
            // program, so its counter is not looked at.
            if (!loggedIn && attempt < 3)
                QCOMPARE(window->tretry, 3 - attempt);
        }
        if (loggedIn) {
            QCOMPARE(session::current().login_name, name);
            QCOMPARE(f.journalRows(), 1);
            QVERIFY(w_main::instance());
            w_main::instance()->close();
        } else {
            QCOMPARE(told, (QStringList{retry, retry, refused}));
            QVERIFY(program::hasEnded());
            QVERIFY(session::current().login_name.isEmpty());
            QCOMPARE(f.journalRows(), 0);
            // Neither the main window nor a journal row may come out of a refusal, not even on the
            // last attempt.
            QVERIFY(!w_main::instance());
            // After the refusal the test closes the login window itself; after a successful login
            // the main window is closed instead.
            window->close();
        }
        driver::settle();
    }

    // In chain mode the login settles the card saves this store left pending: a one-card bill
    // kept while its card's change at the head office could not be told is let go once the
    // change is found saved, and taken back, and said, when the change is not there.
    void loginSettlesTheStoresPendingCardSaves_data()
    {
        QTest::addColumn<bool>("saved");  // the card's change at the head office
        QTest::addColumn<QStringList>("told");
        // No message is expected when the change is found: the pending mark just disappears.
        QTest::newRow("the card's change found saved") << true << QStringList();
        QTest::newRow("the card's change not there")
            << false << QStringList{QStringLiteral("会员卡C001未能充值，已撤销其收款帐单K261220000001（金额100.00）。")};
    }
    void loginSettlesTheStoresPendingCardSaves()
    {
        QFETCH(bool, saved);
        QFETCH(QStringList, told);
        LoginFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        HeadOfficeDatabase office;
        REQUIRE_HEAD_OFFICE(office);
        // The pending row carries this store name, and so does the head office's record, so the
        // login settles the row as its own.
        session::setStore(QStringLiteral("东城店"));
        const QString bill = QStringLiteral("K261220000001");
        const QDateTime at(QDate(2026, 12, 20), QTime(9, 0));
        Transaction &store = f.database.sqlca();
        // Three rows make up the pending state: the bill, its single detail line and the mark that
        // the outcome is unknown. They share the bill number and are committed together, so the
        // login never sees a part of them.
        QVERIFY(store.execute(QStringLiteral("INSERT INTO xy_jz (dh, zj, zk, zkhje, ss, czy, sj, bz, jjfs, jdsj, jbjh) "
                                             "VALUES (?, 100, 10, 100, 100, '张三', ?, '客房充值C001', '现金结帐', ?, '0')"),
                              {bill, at, at})
                && store.execute(QStringLiteral("INSERT INTO xy_jzzd (dh, sph, xfxm, dj, sl, xmzj, xfrq, czy, rzrq, syy, jjfs, jbjh) "
                                                "VALUES (?, 'C001', '会员充值', 100, 1, 100, ?, '张三', ?, '张三', '现金结帐', '0')"),
                                 {bill, at, at})
                && store.execute(QStringLiteral("INSERT INTO xy_jz_dqr (bh, dh, je, hybh, xm, mdmc, rq, czy) "
                                                "VALUES ('k1', ?, 100, 'C001', '充值', '东城店', ?, '张三')"),
                                 {bill, at})
                && store.commit());
        Transaction &members = office.sqlhy();
        QVERIFY(fixtures::Members(members).card(QStringLiteral("C001")).ok());
        // Without this block the card exists but was never credited, which is the case where the
        // bill must be taken back.
        if (saved) {
            Operation op(members);
            QVERIFY(card_journal::credit(op, {QStringLiteral("C001"), bill, at, QStringLiteral("张三"), QStringLiteral("东城店")},
                                         Money::fromYuan(100), {}));
            // The key k1 is the one in the store's pending row; it is how the change is recognised
            // as saved. The record and the credit are committed in one operation, so one never
            // exists without the other.
            QVERIFY(op.execute(QStringLiteral("INSERT INTO xy_hygl_bc (bh, dh, mdmc, rq) VALUES ('k1', ?, '东城店', ?)"), {bill, at},
                               {}));
            QVERIFY(op.commit());
        }

        auto *window = new w_login;
        windows::open(window);
        driver::choose(driver::child<QComboBox>(*window, QStringLiteral("ddlb_1")), QStringLiteral("李四"));
        driver::type(driver::child<QLineEdit>(*window, QStringLiteral("sle_1")), QStringLiteral("abc"));
        // Drops what was recorded so far, so the first text below is the login's own box and the
        // rest comes from the settling.
        f.recorder.clear();
        driver::click(*window, QStringLiteral("cb_3"));
        QVERIFY(w_main::instance());
        // After the login's own box.
        QVERIFY(f.recorder.texts().value(0).startsWith(QStringLiteral("〖李四〗登录成功")));
        // An empty list for the saved case means that nothing follows the login's box.
        QCOMPARE(f.recorder.texts().mid(1), told);
        // Bill and detail line stay or go together: 1 and 1 when the change was saved, 0 and 0
        // when it was not.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_jz")).toInt(), saved ? 1 : 0);
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_jzzd")).toInt(), saved ? 1 : 0);
        // The pending mark goes in both cases; if it stayed, the next login would try to settle
        // the same bill again.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_jz_dqr")).toInt(), 0);
        // Settling only looks at the head office and does not credit the card: 100.00 is there
        // once when it was saved, not twice, and the missing change is not made up for.
        QCOMPARE(Money::fromVariant(office.scalar(QStringLiteral("SELECT czje FROM xy_hygl WHERE hybh = 'C001'"))).toPlain(),
                 saved ? QStringLiteral("100.00") : QStringLiteral("0.00"));
        // Checks the store and the head office together, since counts in one database could look
        // right while the two disagree.
        const auto violations = invariants::check(store, members);
        QVERIFY2(violations.isEmpty(), qPrintable(invariants::describe(violations)));
        w_main::instance()->close();
        driver::settle();
    }
};

// Supplies main() with a QApplication, which the window tests need; the moc output for the class
// above follows it.
QTEST_MAIN(LoginTest)
#include "tst_login.moc"
