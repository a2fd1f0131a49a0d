/*
 * Checks that the password fields of the login, registration, first-use and lock windows hide
 * their text and share one length limit, and that a password at that limit works from being set to
 * being typed again. Each test builds a Fixture, which resets process-wide program state and
 * provides temporary settings, a database, recorded messages and scripted answers to response
 * windows. A handler must be registered with the script before its window is opened, since it
 * types and clicks during the open call. The last test carries one password through the first-use
 * window, a stored operator, the login and the lock screen.
 */
#include "app/names.h"
#include "app/w_first_password.h"
#include "app/w_login.h"
#include "app/w_login_e.h"
#include "app/w_login_ls.h"
#include "app/w_ztzdpz.h"
#include "hotel/session.h"
#include "hotel_fixtures.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/program.h"
#include "platform/text.h"
#include "response_script.h"
#include "shell/names.h"
#include "shell/w_lock.h"
#include "shell/w_main.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

const QString kOperator = QStringLiteral("张三");
// Thirty characters, Chinese and ASCII: the longest password there is.
const QString kLongest = QStringLiteral("管理员前台总台") + QStringLiteral("一二三四五六七八") + QStringLiteral("abcdefghij12345");

struct Fixture {
    // The globals, the ended flag and the end handler are process-wide, so each test starts by
    // clearing what the one before may have left.
    Fixture()
    {
        resetGlobals();
        program::resetEnded();
        program::setEndHandler([](int) {});
    }
    // The body runs before the members are destroyed, so a main window left by a login is deleted
    // while the database, settings and recorder still exist.
    ~Fixture()
    {
        if (w_main::instance())
            delete w_main::instance();
        program::setEndHandler(nullptr);
        program::resetEnded();
    }

    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
    ResponseScript script;
};

QLineEdit *field(QWidget *window, const QString &name)
{
    // findChild searches the whole child tree and gives null when no line edit has that name,
    // which is why the length test checks the pointer first.
    return window->findChild<QLineEdit *>(name);
}

// Sets the administrator's password in the first-use window as an operator types it; returns
// what the window gives back (nothing when it refused).
QVariant setFirstPassword(const QString &typed, const QString &confirmed, ResponseScript &script)
{
    // The handler holds both texts by reference. That works because windows::open below runs it
    // before this function returns; it must not run for a later opening of the window.
    script.on(QString::fromLatin1(names::w_first_password), [&](ResponseWindow &window) {
        driver::type(field(&window, QStringLiteral("sle_1")), typed);
        driver::type(field(&window, QStringLiteral("sle_2")), confirmed);
        window.findChild<QPushButton *>(QStringLiteral("cb_1"))->click();
    });
    return windows::open(new w_first_password);
}

} // namespace

class PasswordFieldsTest : public QObject {
    Q_OBJECT
private slots:
    // Every field that sets or types a password hides it and takes the same number of
    // characters, so a password set in one can always be typed in the others.
    void everyPasswordFieldTakesTheSameLength_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("fieldName");
        QTest::newRow("login") << QString::fromLatin1(names::w_login) << "sle_1";
        QTest::newRow("English login") << QString::fromLatin1(names::w_login_e) << "sle_1";
        QTest::newRow("chain-store login") << QString::fromLatin1(names::w_login_ls) << "sle_1";
        QTest::newRow("terminal registration") << QString::fromLatin1(names::w_ztzdpz) << "sle_1";
        QTest::newRow("first password") << QString::fromLatin1(names::w_first_password) << "sle_1";
        QTest::newRow("first password, confirmation") << QString::fromLatin1(names::w_first_password) << "sle_2";
        QTest::newRow("lock screen") << QString::fromLatin1(names::w_lock) << "sle_1";
    }
    void everyPasswordFieldTakesTheSameLength()
    {
        QFETCH(QString, window);
        QFETCH(QString, fieldName);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Declared after the fixture, so the window is destroyed before the database and settings.
        // The final else takes any name not listed, so a row for a further window needs its own
        // branch or it would test w_lock.
        std::unique_ptr<QWidget> made;
        if (window == QString::fromLatin1(names::w_login))
            made = std::make_unique<w_login>();
        else if (window == QString::fromLatin1(names::w_login_e))
            made = std::make_unique<w_login_e>();
        else if (window == QString::fromLatin1(names::w_login_ls))
            made = std::make_unique<w_login_ls>();
        else if (window == QString::fromLatin1(names::w_ztzdpz))
            made = std::make_unique<w_ztzdpz>();
        else if (window == QString::fromLatin1(names::w_first_password))
            made = std::make_unique<w_first_password>();
        else
            made = std::make_unique<w_lock>();
        QLineEdit *password = field(made.get(), fieldName);
        QVERIFY(password);

        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(password->maxLength(), text::kMaximumPasswordCharacters);
        password->clear();
        // Thirty-one characters go into the emptied field; the limit must drop the final x and
        // leave exactly kLongest.
        driver::type(password, kLongest + QStringLiteral("x"));
        QCOMPARE(password->text(), kLongest);
    }

    // The first-use window sets the administrator's password only when it follows the rule.
    void firstPasswordFollowsTheRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("confirmed");
        // An invalid QVariant in this column stands for a refusal, and an empty message for no box
        // at all.
        QTest::addColumn<QVariant>("returned");
        QTest::addColumn<QString>("message");
        QTest::newRow("at the maximum") << kLongest << kLongest << QVariant(kLongest) << QString();
        QTest::newRow("one more typed is not taken")
            << kLongest + QStringLiteral("9") << kLongest << QVariant(kLongest) << QString();
        // Two leading blanks and one trailing are cut before the comparison, so 9 typed characters
        // become the 6 of the confirmation. Six are enough; the five of the next row are not.
        QTest::newRow("blanks around") << "  abcdef " << "abcdef" << QVariant(QStringLiteral("abcdef")) << QString();
        QTest::newRow("too short") << "abcde" << "abcde" << QVariant() << text::kPasswordTooShort;
        // Seven characters meet the length rule, so only the encoding can cause the refusal.
        QTest::newRow("not in GBK") << "äbcdefg" << "äbcdefg" << QVariant() << text::kPasswordNotEncodable;
        QTest::newRow("confirmation differs") << "abcdefg" << "abcdefh" << QVariant()
                                              << QStringLiteral("两次输入的密码不一致，请重新输入！");
    }
    void firstPasswordFollowsTheRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, confirmed);
        QFETCH(QVariant, returned);
        QFETCH(QString, message);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QCOMPARE(setFirstPassword(typed, confirmed, f.script), returned);
        QCOMPARE(f.recorder.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // A password set at the maximum opens the login window and the lock screen, typed in full.
    void longestPasswordLogsInAndUnlocks()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const QVariant password = setFirstPassword(kLongest, kLongest, f.script);
        QCOMPARE(password, QVariant(kLongest));
        Transaction &t = f.database.sqlca();
        QVERIFY(fixtures::addLevel(t, QStringLiteral("后台"), {5}));
        // Stored with the value the window gave back rather than with kLongest, so the login below
        // depends on what was really returned.
        QVERIFY(fixtures::addOperator(t, kOperator, password.toString(), QStringLiteral("后台")));
        QVERIFY(t.commit());

        auto *login = new w_login;
        windows::open(login);
        auto *names = login->findChild<QComboBox *>(QStringLiteral("ddlb_1"));
        names->setCurrentIndex(names->findText(kOperator));
        QLineEdit *loginField = field(login, QStringLiteral("sle_1"));
        loginField->clear();
        driver::type(loginField, kLongest);
        login->findChild<QPushButton *>(QStringLiteral("cb_3"))->click();
        QCOMPARE(session::current().login_name, kOperator);
        QCOMPARE(f.recorder.texts(), QStringList{QStringLiteral("〖张三〗登录成功")});
        // No event loop runs here, so pending deleteLater calls are delivered by hand before the
        // lock screen opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QWidget frame;
        bool unlocked = false;
        f.script.on(QString::fromLatin1(names::w_lock), [&](ResponseWindow &window) {
            driver::type(field(&window, QStringLiteral("sle_1")), kLongest);
            window.findChild<QPushButton *>(QStringLiteral("cb_1"))->click();
            // Read right after the click, while the window still exists; later only the flag is
            // used.
            unlocked = window.closeRequested();
        });
        windows::open(new w_lock(&frame));
        QVERIFY(unlocked);
        QVERIFY(!program::hasEnded());
    }
};

QTEST_MAIN(PasswordFieldsTest)
#include "tst_password_fields.moc"
