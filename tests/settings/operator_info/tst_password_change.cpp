/*
 * Drives the change-password window against a test database and checks three results of each
 * attempt: the boxes shown, the digest stored in the database and the digest held by the session.
 * A test builds a PasswordFixture, then hands open() a handler that plays the operator through
 * enter() while the window is up. The handler copies what it sees into locals, and the checks that
 * matter run on those copies after open() returns. Database readiness is tested before anything
 * else uses the database, and each test gets its own fixture, so no changed password carries over
 * to the next.
 */
#include "app/all_windows.h"
#include "app/names.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "platform/program.h"
#include "platform/text.h"
#include "platform/windows.h"
#include "response_script.h"
#include "settings/operator_info/names.h"
#include "settings/operator_info/password_change_data.h"
#include "settings/operator_info/w_manager_chgpwd.h"
#include "shell/names.h"
#include "shell/w_main.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "window_driver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

const QString kOperator = QStringLiteral("李四");
const QString kOther = QStringLiteral("王五");
const QString kPassword = QStringLiteral("oldpass1");
// The message constants are compared with the shown boxes character by character, so a change of
// wording or punctuation in the window has to be made here too.
const QString kWrongOld = QStringLiteral("旧密码输入错误，请重输！");
const QString kMismatch = QStringLiteral("两次新密码输入不一致，请重输！");
const QString kQuestion = QStringLiteral("你确认要更改密码？");
const QString kDone = QStringLiteral("你的密码修改成功，请记住你的新密码并保密！");
// Only the beginning of the failure box: the reason follows after the line break, so tests either
// check the prefix or append the expected reason.
const QString kFailed = QStringLiteral("你的密码修改失败，错误可能如下：\n");
// Thirty characters, Chinese and ASCII: the longest password the login and lock fields take.
const QString kLongest = QStringLiteral("管理员前台总台一二三四五六七八abcdefghij12345");
// A character GBK does not hold.
const QString kNotGbk = QStringLiteral("pässword");

// One entry in the window: the three fields, then a click on 确定.
struct Entry {
    QString old;
    QString fresh;
    QString confirm;
};

// The logged-in operator 李四 (password oldpass1) and another operator with the same password.
struct PasswordFixture {
    // Global state is reset before the login, because the login fills the session that the tests
    // read. The no-op end handler lets a test ask program::hasEnded() afterwards instead of having
    // the run acted upon. If the database is not ready the constructor stops early and ready stays
    // false.
    PasswordFixture()
    {
        resetGlobals();
        program::resetEnded();
        program::setEndHandler([](int) {});
        // The session gets the digest, not the plain password, in the same form as the stored
        // column, so login_pwd and stored() can both be compared with text::passwordDigest().
        session::logIn(kOperator, QStringLiteral("收银员"), text::passwordDigest(kPassword), QDateTime());
        if (!database.isReady())
            return;
        // Both accounts get the same password on purpose: an update that picked its row by
        // password, or had no condition at all, would change the other operator too and be
        // noticed.
        fixtures::Hotel h(database.sqlca());
        h.level(QStringLiteral("收银员"), {1})
            .account(kOperator, {.password = kPassword})
            .account(kOther, {.password = kPassword});
        ready = h.ok();
    }
    // Runs before the members are destroyed, so the main window, which a login may have created,
    // goes while the database, recorder and script still exist. Deleting a null instance is
    // harmless when no test opened it.
    ~PasswordFixture()
    {
        delete w_main::instance();
        driver::settle();
        program::setEndHandler(nullptr);
        program::resetEnded();
    }

    // Opens the window; `handler` plays the operator while it is open.
    void open(const std::function<void(w_manager_chgpwd &)> &handler)
    {
        // The handler is captured by reference and is valid only during the open() call that
        // passed it. Another open() on the same fixture registers its own handler first. The cast
        // relies on this name belonging to w_manager_chgpwd.
        script.on(QString::fromLatin1(names::w_manager_chgpwd),
                  [&handler](ResponseWindow &window) { handler(static_cast<w_manager_chgpwd &>(window)); });
        windows::open(new w_manager_chgpwd);
    }

    // Returns the digest as stored, read from the database and not from the session, so a test can
    // tell the two apart. An absent row cannot be told from an empty value here.
    QString stored(const QString &name = kOperator) const
    {
        return database.scalar(QStringLiteral("SELECT 密码 FROM 操作员工表 WHERE 姓名 = ?"), {name}).toString();
    }

    // Declaration order matters: members are built from top to bottom and destroyed in reverse, so
    // the database outlives the recorder and the script.
    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
    ResponseScript script;
    bool ready = false;
};

nvo_color_singlelineedit *edit(w_manager_chgpwd &window, const char *name)
{
    return driver::child<nvo_color_singlelineedit>(window, QString::fromLatin1(name));
}

uo_commandbutton *button(w_manager_chgpwd &window, const char *name)
{
    return driver::child<uo_commandbutton>(window, QString::fromLatin1(name));
}

// Types the three fields key by key (their limits apply) and clicks 确定.
void enter(w_manager_chgpwd &window, const Entry &entry)
{
    // Field order is old, new, confirmation. The names must match the window's object names, since
    // edit() finds the fields by them.
    const QList<std::pair<const char *, QString>> fields{{"sle_1", entry.old}, {"sle_2", entry.fresh}, {"sle_3", entry.confirm}};
    for (const auto &[name, typed] : fields) {
        // A refused entry stays in its field, so without clearing, a second enter() in the same
        // window could mix old and new text.
        edit(window, name)->clear();
        driver::type(edit(window, name), typed);
    }
    driver::click(button(window, "cb_1"));
}

// Answers every box; deletes the operator's row when the question is asked (another PC).
class DeletingAtQuestion final : public msg::Handler {
public:
    // Takes over as message handler, so boxes land in this object's list and not in the fixture's
    // recorder. It has to be created after the fixture: it keeps a reference to the fixture's
    // database, and reverse destruction then removes it first.
    explicit DeletingAtQuestion(const TestDatabase &database) : m_database(database) { msg::setHandler(this); }
    ~DeletingAtQuestion() override { msg::setHandler(nullptr); }
    int show(const msg::Box &box) override
    {
        boxes << box;
        if (box.text == kQuestion) {
            // A second transaction with its own connection name plays the other PC. The delete
            // must be committed, or the window's connection would still find the row and the
            // update would succeed.
            Transaction other(QStringLiteral("other_pc"));
            if (other.connect(m_database.connectionSpec())) {
                other.execute(QStringLiteral("DELETE FROM 操作员工表 WHERE 姓名 = ?"), {kOperator});
                other.commit();
            }
        }
        // Button 1 is Yes at the question, so the window goes on to its update after the row has
        // gone.
        return 1;
    }
    QList<msg::Box> boxes;

private:
    const TestDatabase &m_database;
};

} // namespace

// Lets QList<Entry> be a test data column. The macro must stand at global scope, which is why it
// comes after the unnamed namespace and not inside it.
Q_DECLARE_METATYPE(Entry)

class PasswordChangeTest : public QObject {
    Q_OBJECT
private slots:
    void opens()
    {
        PasswordFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // A failing QVERIFY or QCOMPARE inside the lambda returns from the lambda alone. The flag
        // is set on its last line, so the check after open() proves that the handler ran to its
        // end.
        bool checked = false;
        f.open([&](w_manager_chgpwd &window) {
            QCOMPARE(window.windowTitle(), QStringLiteral("【李四】修改密码"));
            QCOMPARE(window.trynum, 3);
            for (const char *name : {"sle_1", "sle_2", "sle_3"}) {
                QCOMPARE(edit(window, name)->text(), QString());
                QVERIFY(edit(window, name)->password());
            }
            // Label numbers do not follow field numbers: st_2 names the old password, which is
            // typed into sle_1, and st_1 names the new one, typed into sle_2.
            QCOMPARE(driver::child<QLabel>(window, QStringLiteral("st_2"))->text(), QStringLiteral("旧密码(&O):"));
            QCOMPARE(driver::child<QLabel>(window, QStringLiteral("st_1"))->text(), QStringLiteral("新密码(&N):"));
            QCOMPARE(driver::child<QLabel>(window, QStringLiteral("st_3"))->text(), QStringLiteral("确认密码(&P):"));
            QCOMPARE(button(window, "cb_1")->text(), QStringLiteral("确定(&Y)"));
            QVERIFY(button(window, "cb_1")->isDefault());
            QCOMPARE(button(window, "cb_2")->text(), QStringLiteral("取消(&N)"));
            QVERIFY(button(window, "cb_2")->isCancel());
            // Focus can be checked only in a shown and active window; before that,
            // QApplication::focusWidget() need not be any of its fields.
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QCOMPARE(QApplication::focusWidget(), edit(window, "sle_1"));
            // Esc is the cancel button: the window closes and nothing is stored.
            QTest::keyClick(edit(window, "sle_1"), Qt::Key_Escape);
            QVERIFY(window.closeRequested());
            checked = true;
        });
        QVERIFY(checked);
        // Cancelling asks nothing and reports nothing.
        QCOMPARE(f.recorder.count(), 0);
        QCOMPARE(f.stored(), text::passwordDigest(kPassword));
    }

    // The menu opens the window by its name.
    void registeredByName()
    {
        PasswordFixture f;
        REQUIRE_DATABASE(f.database);
        // Must come before the lookup by name, which depends on the registration. No handler is
        // scripted here; the script's list of opened names is enough to show that the right window
        // came up.
        registerAllWindows();
        QVERIFY(windows::isAvailable(names::w_manager_chgpwd));
        windows::openByName(names::w_manager_chgpwd);
        QCOMPARE(f.script.opened(), QStringList{QString::fromLatin1(names::w_manager_chgpwd)});
    }

    // One entry: what is said, whether the window closes, and what is stored.
    void oneEntry_data()
    {
        // QFETCH finds columns by name and type, so these names must stay the same as the
        // variables in oneEntry().
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");   // the first box shown
        QTest::addColumn<QString>("storedAs");  // the password now stored; empty: unchanged

        QTest::newRow("changed") << "oldpass1" << "newpass2" << "newpass2" << kQuestion << "newpass2";
        // Blanks are trimmed for storing but not for the comparison of the two entries: here both
        // are typed with the same blanks and pass, while a trailing blank in the confirmation
        // alone is a mismatch further down.
        QTest::newRow("stored without surrounding blanks") << "oldpass1" << "  newpass2 " << "  newpass2 " << kQuestion << "newpass2";
        // Length is counted in GBK bytes: three Chinese characters make 3 x 2 = 6 bytes, which
        // just reaches the minimum.
        QTest::newRow("Chinese password hashed over GBK") << "oldpass1" << "新密码" << "新密码" << kQuestion << "新密码";
        // The lower limit itself is accepted; five bytes are refused below.
        QTest::newRow("six bytes") << "oldpass1" << "123456" << "123456" << kQuestion << "123456";
        // The old password exactly as typed.
        QTest::newRow("old with a leading blank") << " oldpass1" << "newpass2" << "newpass2" << kWrongOld << "";
        QTest::newRow("old with a trailing blank") << "oldpass1 " << "newpass2" << "newpass2" << kWrongOld << "";
        QTest::newRow("old in other letter case") << "OLDPASS1" << "newpass2" << "newpass2" << kWrongOld << "";
        // An empty old password is treated as a wrong one and costs a try like any other.
        QTest::newRow("old empty") << "" << "newpass2" << "newpass2" << kWrongOld << "";
        QTest::newRow("old blanks only") << "   " << "newpass2" << "newpass2" << kWrongOld << "";
        // The new password typed twice alike, and long enough.
        QTest::newRow("confirmation in other case") << "oldpass1" << "newpass2" << "NEWPASS2" << kMismatch << "";
        QTest::newRow("confirmation with a trailing blank") << "oldpass1" << "newpass2" << "newpass2 " << kMismatch << "";
        QTest::newRow("confirmation empty") << "oldpass1" << "newpass2" << "" << kMismatch << "";
        // Two empty entries are equal, so they pass the comparison and are stopped by the length
        // check.
        QTest::newRow("new empty twice") << "oldpass1" << "" << "" << text::kPasswordTooShort << "";
        QTest::newRow("new blanks only twice") << "oldpass1" << "      " << "      " << text::kPasswordTooShort << "";
        QTest::newRow("new five bytes") << "oldpass1" << "12345" << "12345" << text::kPasswordTooShort << "";
        // Eight characters as typed, but three after trimming: the minimum applies to what would
        // be stored.
        QTest::newRow("new short once trimmed") << "oldpass1" << "  abc   " << "  abc   " << text::kPasswordTooShort << "";
        // 2 x 2 = 4 bytes, under the minimum of six.
        QTest::newRow("two Chinese characters are four bytes") << "oldpass1" << "密码" << "密码" << text::kPasswordTooShort << "";
        // As many characters as the login and lock fields take, and no more; only what GBK holds.
        QTest::newRow("thirty characters") << "oldpass1" << kLongest << kLongest << kQuestion << kLongest;
        // Both fields drop the final 9, so the entries still match and the stored digest is that
        // of the thirty characters.
        QTest::newRow("a 31st character is not taken")
            << "oldpass1" << kLongest + "9" << kLongest + "9" << kQuestion << kLongest;
        // Eight characters, so length is not the reason for refusal: the digest is taken over GBK,
        // and this text cannot be put into it.
        QTest::newRow("not in GBK") << "oldpass1" << kNotGbk << kNotGbk << text::kPasswordNotEncodable << "";
    }
    void oneEntry()
    {
        QFETCH(QString, old);
        QFETCH(QString, fresh);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        QFETCH(QString, storedAs);
        PasswordFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // An empty storedAs means a refused entry; it decides both whether the window should close
        // and which digest is expected.
        const bool changes = !storedAs.isEmpty();
        bool closes = false;
        int tries = 0;
        QString selected;
        f.open([&](w_manager_chgpwd &window) {
            enter(window, {old, fresh, confirm});
            closes = window.closeRequested();
            tries = window.trynum;
            // A wrong old password sends the operator back to the first field, other refusals to
            // the new password. After a successful change the selection is read but not checked.
            const char *focused = message == kWrongOld ? "sle_1" : "sle_2";
            selected = edit(window, focused)->selectedText();
        });
        // Guards the first() below, which must not be called on an empty list.
        QVERIFY(f.recorder.count() >= 1);
        QCOMPARE(f.recorder.boxes().first().text, message);
        QCOMPARE(closes, changes);
        const QString expected = text::passwordDigest(changes ? storedAs : kPassword);
        QCOMPARE(f.stored(), expected);
        // The session has to move together with the database: both hold the new digest after a
        // change and the old one after a refusal.
        QCOMPARE(session::current().login_pwd, expected);
        QCOMPARE(f.stored(kOther), text::passwordDigest(kPassword));
        if (changes) {
            QCOMPARE(f.recorder.count(), 2);
            const msg::Box question = f.recorder.boxes().at(0);
            QCOMPARE(question.title, QStringLiteral("提示"));
            QCOMPARE(question.icon, msg::Icon::Question);
            QCOMPARE(question.buttons, msg::Buttons::YesNo);
            QCOMPARE(question.defaultButton, 1);
            QCOMPARE(f.recorder.last().title, QStringLiteral("成功"));
            QCOMPARE(f.recorder.last().text, kDone);
        } else {
            QCOMPARE(f.recorder.count(), 1);
            QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
            // Only a wrong old password uses up a try: 3 - 1 = 2. A mismatch, a short password or
            // one outside GBK leaves the counter at 3.
            QCOMPARE(tries, message == kWrongOld ? 2 : 3);
            // The field to retype holds its entry selected.
            const QString retype = message == kWrongOld ? old : fresh;
            // Compares with the raw entry, blanks included, so the window must neither trim nor
            // empty the field when it refuses.
            QCOMPARE(selected, retype);
        }
    }

    // The third wrong old password of an opening closes the window, whatever came between.
    void threeWrongOldPasswordsClose_data()
    {
        QTest::addColumn<QList<Entry>>("entries");
        QTest::addColumn<int>("closedAfter");  // entry number (1-based) that closed the window
        const Entry wrong{QStringLiteral("wrong"), QStringLiteral("newpass2"), QStringLiteral("newpass2")};
        const Entry mismatch{kPassword, QStringLiteral("newpass2"), QStringLiteral("newpass3")};
        const Entry tooShort{kPassword, QStringLiteral("abc"), QStringLiteral("abc")};
        QTest::newRow("three in a row") << QList<Entry>{wrong, wrong, wrong} << 3;
        // The mismatch is the third entry but takes no try, so the third wrong password is entry
        // 4. In the next row the wrong ones are entries 1, 3 and 5.
        QTest::newRow("mismatch between") << QList<Entry>{wrong, wrong, mismatch, wrong} << 4;
        QTest::newRow("short password between") << QList<Entry>{wrong, tooShort, wrong, mismatch, wrong} << 5;
    }
    void threeWrongOldPasswordsClose()
    {
        QFETCH(QList<Entry>, entries);
        QFETCH(int, closedAfter);
        PasswordFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        int closedAt = 0;
        f.open([&](w_manager_chgpwd &window) {
            // Stops at the first entry that closes the window, so closedAt keeps that entry's
            // number and nothing more is typed. Zero means still open.
            for (int k = 0; k < entries.size() && !closedAt; ++k) {
                enter(window, entries.at(k));
                if (window.closeRequested())
                    closedAt = k + 1;
            }
        });
        QCOMPARE(closedAt, closedAfter);
        // The third wrong entry shows its message as well before the window closes.
        QCOMPARE(f.recorder.texts().count(kWrongOld), 3);
        QCOMPARE(f.stored(), text::passwordDigest(kPassword));
        QCOMPARE(session::current().login_pwd, text::passwordDigest(kPassword));

        // A new opening starts with three tries again.
        bool fresh = false;
        f.open([&](w_manager_chgpwd &window) {
            fresh = window.trynum == 3;
            // The old password is checked before the new one: the empty new password would
            // otherwise be reported as too short, and no try would be used.
            enter(window, {QStringLiteral("wrong"), QString(), QString()});
            fresh = fresh && !window.closeRequested();
        });
        QVERIFY(fresh);
    }

    // No at the question: nothing stored, the window stays open and counts on.
    void noAtTheQuestion()
    {
        PasswordFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        bool open = false;
        bool closedByThirdWrong = false;
        // Button 2 is No. The answer has to be set before the window opens, because the question
        // comes up while the handler is running.
        f.recorder.answer(2);
        f.open([&](w_manager_chgpwd &window) {
            enter(window, {QStringLiteral("wrong"), QString(), QString()});
            enter(window, {kPassword, QStringLiteral("newpass2"), QStringLiteral("newpass2")});
            // One wrong entry has brought the counter from 3 to 2; declining the question neither
            // takes a try nor restores one. Two more wrong entries therefore close the window.
            open = !window.closeRequested() && window.trynum == 2;
            enter(window, {QStringLiteral("wrong"), QString(), QString()});
            enter(window, {QStringLiteral("wrong"), QString(), QString()});
            closedByThirdWrong = window.closeRequested();
        });
        QVERIFY(open);
        QVERIFY(closedByThirdWrong);
        QCOMPARE(f.recorder.texts(), (QStringList{kWrongOld, kQuestion, kWrongOld, kWrongOld}));
        QCOMPARE(f.stored(), text::passwordDigest(kPassword));
        QCOMPARE(session::current().login_pwd, text::passwordDigest(kPassword));
    }

    // The operator's row gone: the read fails and the window stays open.
    void operatorRowMissing()
    {
        PasswordFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        Transaction &t = f.database.sqlca();
        QVERIFY(t.execute(QStringLiteral("DELETE FROM 操作员工表 WHERE 姓名 = ?"), {kOperator}));
        // Committed, so the test leaves no open transaction on the connection before the window is
        // opened.
        QVERIFY(t.commit());
        bool open = false;
        f.open([&](w_manager_chgpwd &window) {
            enter(window, {kPassword, QStringLiteral("newpass2"), QStringLiteral("newpass2")});
            // The counter stays at 3: a failed read is not held against the operator as a wrong
            // password.
            open = !window.closeRequested() && window.trynum == 3;
        });
        QVERIFY(open);
        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
        QCOMPARE(f.recorder.last().text, QStringLiteral("读取系统数据错误！"));
        QCOMPARE(session::current().login_pwd, text::passwordDigest(kPassword));
    }

    // A failed update is rolled back, reported with the database's text, and keeps login_pwd.
    void failedUpdateKeepsThePassword()
    {
        PasswordFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        Transaction &t = f.database.sqlca();
        // With the column renamed, a statement that names 密码 fails in the database. The window
        // still gets as far as the update, which gives two boxes: the question and the failure.
        QVERIFY(t.execute(QStringLiteral("ALTER TABLE 操作员工表 RENAME COLUMN 密码 TO 旧密码")));
        QVERIFY(t.commit());
        bool closes = false;
        f.open([&](w_manager_chgpwd &window) {
            enter(window, {kPassword, QStringLiteral("newpass2"), QStringLiteral("newpass2")});
            closes = window.closeRequested();
        });
        // Unlike a refused entry, a failed update closes the window.
        QVERIFY(closes);
        QCOMPARE(f.recorder.count(), 2);
        QCOMPARE(f.recorder.last().title, QStringLiteral("失败"));
        QVERIFY(f.recorder.last().text.startsWith(kFailed));
        // Longer than the prefix, so some text from the database must follow it. The wording
        // itself is left open because it depends on the server.
        QVERIFY(f.recorder.last().text.size() > kFailed.size());
        QCOMPARE(session::current().login_pwd, text::passwordDigest(kPassword));
        QVERIFY(!t.inTransaction());
        // stored() cannot be used here, since it selects the column by its former name.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 旧密码 FROM 操作员工表 WHERE 姓名 = ?"), {kOperator}).toString(),
                 text::passwordDigest(kPassword));
    }

    // The row deleted between the read and the update: changing no row is a failure.
    void rowDeletedBeforeTheUpdate()
    {
        PasswordFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // Replaces the fixture's recorder as handler for this test, so the boxes are read from
        // deleting and not from f.recorder.
        DeletingAtQuestion deleting(f.database);
        bool closes = false;
        f.open([&](w_manager_chgpwd &window) {
            enter(window, {kPassword, QStringLiteral("newpass2"), QStringLiteral("newpass2")});
            closes = window.closeRequested();
        });
        QVERIFY(closes);
        QCOMPARE(deleting.boxes.size(), 2);
        QCOMPARE(deleting.boxes.last().title, QStringLiteral("失败"));
        // The statement itself succeeds but touches no row, so there is no database error to
        // quote, and the reason names the operator instead.
        QCOMPARE(deleting.boxes.last().text, kFailed + QStringLiteral("找不到操作员〖李四〗，可能已被删除！"));
        QCOMPARE(session::current().login_pwd, text::passwordDigest(kPassword));
        QVERIFY(!f.database.sqlca().inTransaction());
    }

    // The action holds the rule whoever calls it: nothing is stored and the session keeps its
    // digest.
    void actionRefusesWhatBreaksTheRule_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        // The action is called directly, without the entry fields that would cut the text to
        // thirty characters, so its own upper limit is what refuses it.
        QTest::newRow("31 characters") << kLongest + "9" << text::kPasswordTooLong;
        QTest::newRow("not in GBK") << kNotGbk << text::kPasswordNotEncodable;
        QTest::newRow("five bytes") << "12345" << text::kPasswordTooShort;
    }
    void actionRefusesWhatBreaksTheRule()
    {
        QFETCH(QString, password);
        QFETCH(QString, message);
        PasswordFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        CollectingReporter failures;
        QVERIFY(!password_change::changeOwnPassword(password, &failures));
        // Exactly one reason is reported for each refused password.
        QCOMPARE(failures.texts(), QStringList{message});
        QCOMPARE(f.stored(), text::passwordDigest(kPassword));
        QCOMPARE(session::current().login_pwd, text::passwordDigest(kPassword));
        QVERIFY(!f.database.sqlca().inTransaction());

        // The same call with exactly thirty characters goes through, which shows the limit is
        // inclusive and that the earlier refusal does not block a later change.
        QVERIFY(password_change::changeOwnPassword(kLongest, &failures));
        QCOMPARE(f.stored(), text::passwordDigest(kLongest));
        QCOMPARE(session::current().login_pwd, text::passwordDigest(kLongest));
    }

    // A password set at the maximum is typed in full into the login window and the lock screen.
    void longestPasswordLogsInAndUnlocks()
    {
        PasswordFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        f.open([&](w_manager_chgpwd &window) { enter(window, {kPassword, kLongest, kLongest}); });
        QCOMPARE(f.stored(), text::passwordDigest(kLongest));
        // Logging out makes the login below prove itself through login_name, and clearing the
        // recorder drops the boxes of the change, so that first() is the login's own message.
        session::logOut();
        f.recorder.clear();

        registerAllWindows();
        SheetWindow *login = windows::openByName(names::w_login);
        QVERIFY(login);
        driver::choose(driver::child<QComboBox>(*login, QStringLiteral("ddlb_1")), kOperator);
        auto *loginField = driver::child<QLineEdit>(*login, QStringLiteral("sle_1"));
        loginField->clear();
        driver::type(loginField, kLongest);
        driver::click(*login, QStringLiteral("cb_3"));
        QCOMPARE(session::current().login_name, kOperator);
        // The login reports first; the room board the frame opens may report after it.
        QVERIFY(f.recorder.boxes().first().text.startsWith(QStringLiteral("〖李四〗登录成功")));
        driver::settle();

        bool unlocked = false;
        // The handler must be registered before the lock screen is opened, and it reads
        // closeRequested() while that window is still there.
        f.script.on(QString::fromLatin1(names::w_lock), [&](ResponseWindow &window) {
            driver::type(driver::child<QLineEdit>(window, QStringLiteral("sle_1")), kLongest);
            driver::click(window, QStringLiteral("cb_1"));
            unlocked = window.closeRequested();
        });
        windows::openByName(names::w_lock);
        QVERIFY(unlocked);
        // Neither the login nor the lock screen may have ended the program on the way.
        QVERIFY(!program::hasEnded());
    }

    // After a change the new password is the old one at the next opening, without a new login.
    void newPasswordIsTheOldOneNextTime()
    {
        PasswordFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        f.open([&](w_manager_chgpwd &window) {
            // Typed with blanks but stored as second22, which sets up the next opening.
            enter(window, {kPassword, QStringLiteral(" second22 "), QStringLiteral(" second22 ")});
        });
        bool oldRefused = false;
        bool closes = false;
        f.open([&](w_manager_chgpwd &window) {
            enter(window, {kPassword, QStringLiteral("third333"), QStringLiteral("third333")});
            oldRefused = !window.closeRequested();
            // Refused although it is exactly what was typed as the new password: the old password
            // is compared untrimmed with the digest of the trimmed text. This is the second wrong
            // entry, so one try remains for the correct one.
            enter(window, {QStringLiteral(" second22 "), QStringLiteral("third333"), QStringLiteral("third333")});
            enter(window, {QStringLiteral("second22"), QStringLiteral("third333"), QStringLiteral("third333")});
            closes = window.closeRequested();
        });
        QVERIFY(oldRefused);
        QVERIFY(closes);
        // The order covers both openings: question and success from the first, then two refusals,
        // question and success from the second.
        QCOMPARE(f.recorder.texts(), (QStringList{kQuestion, kDone, kWrongOld, kWrongOld, kQuestion, kDone}));
        QCOMPARE(f.stored(), text::passwordDigest(QStringLiteral("third333")));
        QCOMPARE(session::current().login_pwd, text::passwordDigest(QStringLiteral("third333")));
    }

    // Enter in a field is the confirm button.
    void enterConfirms()
    {
        PasswordFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        bool closes = false;
        f.open([&](w_manager_chgpwd &window) {
            // The key press needs an active window with focus in the field.
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            // The texts are set directly, since this test is about the Enter key and enter() would
            // click the button itself.
            edit(window, "sle_1")->setText(kPassword);
            edit(window, "sle_2")->setText(QStringLiteral("newpass2"));
            edit(window, "sle_3")->setText(QStringLiteral("newpass2"));
            edit(window, "sle_3")->setFocus();
            // Return in a line edit reaches the dialog's default button, cb_1, so isDefault() on
            // that button is what this depends on.
            QTest::keyClick(edit(window, "sle_3"), Qt::Key_Return);
            closes = window.closeRequested();
        });
        QVERIFY(closes);
        QCOMPARE(f.stored(), text::passwordDigest(QStringLiteral("newpass2")));
    }
};

// Supplies main() with the application object that widgets need. The moc output is included after
// the class because a Q_OBJECT class defined in a source file needs its generated code in the same
// translation unit.
QTEST_MAIN(PasswordChangeTest)
#include "tst_password_change.moc"
