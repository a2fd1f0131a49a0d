#include "hotel/session.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "response_script.h"
#include "shell/names.h"
#include "shell/w_lock.h"
#include "test_database.h"
#include "test_environment.h"
#include "type_sizes.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "window_driver.h"

#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QTest>

namespace {

const QString kOperator = QStringLiteral("李四");

// The frame (a plain window standing in for it), an operator logged in with `password`, and the
// program's end recorded instead of exiting.
struct LockFixture {
    explicit LockFixture(const QString &password = QStringLiteral("abcd1234"))
    {
        resetGlobals();
        session::logIn(kOperator, QString(), text::passwordDigest(password), QDateTime());
        program::resetEnded();
        program::setEndHandler([this](int code) { endCodes << code; });
        frame.setObjectName(QStringLiteral("w_main"));
        frame.show();
    }
    ~LockFixture()
    {
        program::setEndHandler(nullptr);
        program::resetEnded();
    }

    // Opens the lock screen; `handler` plays the operator while it is open.
    void lock(const std::function<void(w_lock &)> &handler)
    {
        script.on(QString::fromLatin1(names::w_lock), [&handler](ResponseWindow &window) { handler(static_cast<w_lock &>(window)); });
        windows::open(new w_lock(&frame));
    }

    int exitRows() const
    {
        return database.scalar(QStringLiteral("SELECT COUNT(*) FROM 员工登录表 WHERE 登录事件 = 2")).toInt();
    }
    bool onTop() const { return frame.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
    ResponseScript script;
    FakeServerClock server{at(QStringLiteral("2009-06-20 23:10:05"))};
    QWidget frame;
    QList<int> endCodes;
};

nvo_color_singlelineedit *field(w_lock &window)
{
    return driver::child<nvo_color_singlelineedit>(window, QStringLiteral("sle_1"));
}

uo_commandbutton *button(w_lock &window)
{
    return driver::child<uo_commandbutton>(window, QStringLiteral("cb_1"));
}

// Types the password key by key (the field's limit applies) and clicks 确定.
void tryPassword(w_lock &window, const QString &typed)
{
    field(window)->clear();
    driver::type(field(window), typed);
    driver::click(button(window));
}

} // namespace

class LockTest : public QObject {
    Q_OBJECT
private slots:
    // The typed text, blanks included, must give the login's digest; its length does not matter.
    void unlocksOnlyWithThePassword_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("unlocks");
        QTest::newRow("right") << "abcd1234" << "abcd1234" << true;
        QTest::newRow("wrong") << "abcd1234" << "abcd1235" << false;
        QTest::newRow("letter case differs") << "Abcd" << "abcd" << false;
        QTest::newRow("empty field") << "abcd1234" << "" << false;
        QTest::newRow("blank before the right password") << "abcd1234" << " abcd1234" << false;
        QTest::newRow("blank after the right password") << "abcd1234" << "abcd1234 " << false;
        QTest::newRow("password shorter than four bytes") << "12" << "12" << true;
        QTest::newRow("one character") << "7" << "7" << true;
        QTest::newRow("password with blanks, typed with them") << "  1 " << "  1 " << true;
        QTest::newRow("password with blanks, typed without") << "  1 " << "1" << false;
        QTest::newRow("Chinese password") << "密码" << "密码" << true;
        QTest::newRow("31 characters cannot be typed in full") << QString(31, QLatin1Char('x')) << QString(31, QLatin1Char('x')) << false;
        QTest::newRow("30 characters") << QString(30, QLatin1Char('x')) << QString(30, QLatin1Char('x')) << true;
    }
    void unlocksOnlyWithThePassword()
    {
        QFETCH(QString, password);
        QFETCH(QString, typed);
        QFETCH(bool, unlocks);
        LockFixture f(password);
        REQUIRE_DATABASE(f.database);
        bool frameHidden = false;
        bool requested = false;
        QString left;
        f.lock([&](w_lock &window) {
            frameHidden = !f.frame.isVisible();
            tryPassword(window, typed);
            requested = window.closeRequested();
            left = field(window)->text();
        });
        QVERIFY(frameHidden);
        QCOMPARE(requested, unlocks);
        if (unlocks) {
            QVERIFY(f.frame.isVisible());
            QVERIFY(!program::hasEnded());
        } else {
            // The field was emptied; the window, left open, then closed and ended the program.
            QCOMPARE(left, QString());
            QVERIFY(program::hasEnded());
        }
        QCOMPARE(f.exitRows(), 0);
        QCOMPARE(f.recorder.count(), 0);
    }

    // Wrong attempts are not counted: the right password still unlocks after several.
    void unlimitedAttempts()
    {
        LockFixture f;
        REQUIRE_DATABASE(f.database);
        bool stillLocked = true;
        f.lock([&](w_lock &window) {
            for (const QString &wrong : {QStringLiteral("1"), QStringLiteral("abcd"), QStringLiteral("abcd12345")})
                tryPassword(window, wrong);
            stillLocked = !window.closeRequested() && !window.cflags;
            tryPassword(window, QStringLiteral("abcd1234"));
        });
        QVERIFY(stillLocked);
        QVERIFY(f.frame.isVisible());
        QVERIFY(!program::hasEnded());
    }

    // The button is the default and the cancel button: Enter and Esc in the field try the password.
    void enterAndEscTryThePassword_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("unlocks");
        QTest::newRow("Enter, right") << int(Qt::Key_Return) << "abcd1234" << true;
        QTest::newRow("Esc, right") << int(Qt::Key_Escape) << "abcd1234" << true;
        QTest::newRow("Enter, empty") << int(Qt::Key_Return) << "" << false;
        QTest::newRow("Esc, empty") << int(Qt::Key_Escape) << "" << false;
        QTest::newRow("Esc, wrong") << int(Qt::Key_Escape) << "abcd" << false;
    }
    void enterAndEscTryThePassword()
    {
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(bool, unlocks);
        LockFixture f;
        REQUIRE_DATABASE(f.database);
        bool openAfterKey = false;
        QString left;
        f.lock([&](w_lock &window) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            field(window)->setFocus();
            driver::type(field(window), typed);
            QTest::keyClick(field(window), Qt::Key(key));
            QCoreApplication::processEvents();
            openAfterKey = window.isVisible();
            left = field(window)->text();
            if (!unlocks)
                window.hide();
        });
        QCOMPARE(openAfterKey, !unlocks);
        QCOMPARE(program::hasEnded(), !unlocks);
        if (!unlocks)
            QCOMPARE(left, QString());
        QCOMPARE(f.recorder.count(), 0);
    }

    // A key the button does not take brings the focus back into the password field.
    void keysReturnTheFocusToTheField()
    {
        LockFixture f;
        REQUIRE_DATABASE(f.database);
        bool buttonHadFocus = false;
        bool fieldHasFocus = false;
        f.lock([&](w_lock &window) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            button(window)->setFocus();
            buttonHadFocus = button(window)->hasFocus();
            QTest::keyClick(button(window), Qt::Key_A);
            fieldHasFocus = field(window)->hasFocus();
            tryPassword(window, QStringLiteral("abcd1234"));
        });
        QVERIFY(buttonHadFocus);
        QVERIFY(fieldHasFocus);
    }

    // Any close without the password ends the program at once; the frame stays hidden and its
    // closing steps do not run: no question, no exit row in the login journal.
    void leavingOtherwiseEndsAtOnce_data()
    {
        QTest::addColumn<bool>("systemClose");
        QTest::newRow("window closed without unlocking") << false;
        QTest::newRow("close command of the system") << true;
    }
    void leavingOtherwiseEndsAtOnce()
    {
        QFETCH(bool, systemClose);
        LockFixture f;
        REQUIRE_DATABASE(f.database);
        f.lock([&](w_lock &window) {
            if (systemClose) {
                window.show();
                window.close();
            }
        });
        QCOMPARE(f.endCodes, QList<int>{0});
        QVERIFY(!f.frame.isVisible());
        QCOMPARE(f.exitRows(), 0);
        QCOMPARE(f.recorder.count(), 0);
    }

    // Leaving touches no table: without the login journal the program ends just the same,
    // saying nothing and holding no transaction.
    void endsWithoutTheJournal()
    {
        LockFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.database.sqlca().execute(QStringLiteral("DROP TABLE 员工登录表")));
        QVERIFY(f.database.sqlca().commit());
        f.lock([](w_lock &) {});
        QCOMPARE(f.endCodes, QList<int>{0});
        QVERIFY(!f.database.sqlca().inTransaction());
        QCOMPARE(f.recorder.count(), 0);
    }

    // While locked the frame is hidden and always on top; unlocking shows it and keeps it on
    // top only when aontop is "1".
    void restoresTheFrameLayer_data()
    {
        QTest::addColumn<QString>("aontop");
        QTest::addColumn<bool>("onTop");
        QTest::newRow("aontop 1") << "1" << true;
        QTest::newRow("aontop 0") << "0" << false;
        QTest::newRow("aontop missing") << "" << false;
        QTest::newRow("aontop other") << "2" << true;
    }
    void restoresTheFrameLayer()
    {
        QFETCH(QString, aontop);
        QFETCH(bool, onTop);
        LockFixture f;
        REQUIRE_DATABASE(f.database);
        if (!aontop.isEmpty())
            QCOMPARE(f_set_file(kSettingsSection, QStringLiteral("aontop"), aontop), 1);
        bool topWhileLocked = false;
        f.lock([&](w_lock &window) {
            topWhileLocked = f.onTop();
            tryPassword(window, QStringLiteral("abcd1234"));
        });
        QVERIFY(topWhileLocked);
        QVERIFY(f.frame.isVisible());
        QCOMPARE(f.onTop(), onTop);
        QVERIFY(!program::hasEnded());
    }

    // The title runs the PC's clock (not the server's) second by second; the group box shows
    // the operator; the field is masked and limited to 30 characters.
    void showsClockAndOperator()
    {
        LockFixture f;
        REQUIRE_DATABASE(f.database);
        FakePcClock pc(at(QStringLiteral("2011-03-04 08:05:09")));
        const QString date = QLocale::system().toString(QDate(2011, 3, 4), QLocale::ShortFormat);
        QString firstTitle;
        QString laterTitle;
        QString caption;
        bool masked = false;
        int maxLength = 0;
        f.lock([&](w_lock &window) {
            firstTitle = window.windowTitle();
            caption = window.findChild<QGroupBox *>(QStringLiteral("gb_1"))->title();
            masked = field(window)->echoMode() == QLineEdit::Password;
            maxLength = field(window)->maxLength();
            pc.set(at(QStringLiteral("2011-03-04 08:05:10")));
            QTest::qWait(1200);
            laterTitle = window.windowTitle();
            tryPassword(window, QStringLiteral("abcd1234"));
        });
        QCOMPARE(firstTitle, QStringLiteral("系统已锁定 ") + date + QStringLiteral(" 08:05:09"));
        QCOMPARE(laterTitle, QStringLiteral("系统已锁定 ") + date + QStringLiteral(" 08:05:10"));
        QCOMPARE(caption, QStringLiteral("【李四】"));
        QVERIFY(masked);
        QCOMPARE(maxLength, 30);
    }

    // The frame and the label are 9-point Arial, the button 9-point in its class's Arial, though
    // that class carries 12.
    void typeSizesAsDesigned()
    {
        LockFixture f;
        REQUIRE_DATABASE(f.database);
        QString wrong = QStringLiteral("not opened");
        f.lock([&](w_lock &window) {
            wrong = wrongTypeSizes(&window, {{"gb_1", 9, false, "Arial"}, {"st_2", 9, false, "Arial"},
                                             {"cb_1", 9, false, "Arial"}});
            tryPassword(window, QStringLiteral("abcd1234"));
        });
        QCOMPARE(wrong, QString());
    }

    // Each opening starts again: empty field, flag down.
    void eachOpeningStartsAfresh()
    {
        LockFixture f;
        REQUIRE_DATABASE(f.database);
        for (int round = 0; round < 2; ++round) {
            bool fresh = false;
            f.lock([&](w_lock &window) {
                fresh = field(window)->text().isEmpty() && !window.cflags;
                tryPassword(window, QStringLiteral("abcd1234"));
            });
            QVERIFY(fresh);
            QVERIFY(f.frame.isVisible());
        }
        QVERIFY(!program::hasEnded());
    }
};

QTEST_MAIN(LockTest)
#include "tst_lock.moc"
