/*
 * Drives the window that registers a front-desk terminal against a real test database and checks
 * both what the user sees and what is stored. RegistrationFixture holds the shared state: the
 * database, settings, message recorder, scripted window handlers and two fake clocks. A test calls
 * prepare(), then open() with a handler that acts on the window while it is open, usually through
 * fillAndConfirm(). Once open() returns, the test reads the tables, the recorded messages and
 * terminalName(). Changes to the listed terminals must come before open(), because the window
 * fills its lists as it opens.
 */
#include "app/names.h"
#include "app/terminal_registration_data.h"
#include "app/w_ztzdpz.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// prepare() does not create this terminal, yet the list test expects it, so the text must equal
// the name the test database brings with it.
const QString kFirst = QStringLiteral("总台一号机");
const QString kFree = QStringLiteral("总台二号机");
const QString kTaken = QStringLiteral("总台三号机");
const QString kQuestion = QStringLiteral("该终端已有终端注册,是否继续对该机注册?");
// One text serves for a wrong, missing or foreign password and for a barred account, so the user
// cannot tell from it which check failed.
const QString kRefused = QStringLiteral("值班员密码错误或该账号禁止登录，请重新输入！");
const QString kServerNow = QStringLiteral("2024-05-06 09:10:11");

// A row of u_zbyb as read back. Money is kept in whole cents, so amounts compare exactly as
// integers.
struct Shift {
    QString zby;
    QDateTime jbsj;
    qint64 jyf = 0;
    qint64 jyy = 0;
    qint64 qyf = 0;
    qint64 qyy = 0;
    qint64 sjyy = 0;
    qint64 xfyy = 0;
};

// The terminals: the first one of a new database (not registered), a free one, and one
// registered with 李四 on duty and a shift running since 2024-01-02 with money in it.
// Operators: 张三 and 李四 (may log in), 王五 (barred), Bob, and the administrator without password.
struct RegistrationFixture {
    RegistrationFixture()
    {
        // The constructor body runs after the members declared below have been built, so the
        // globals are reset with the settings, database and fake clocks already in place.
        resetGlobals();
    }
    // Returns false instead of using QVERIFY, which in a helper would only leave the helper.
    // Callers wrap the call in QVERIFY so that the test itself stops.
    bool prepare()
    {
        if (!database.isReady())
            return false;
        fixtures::Hotel hotel(database.sqlca());
        // The six amounts of the shift all differ, so a column swapped or overwritten shows when
        // takesOverAnExistingShiftRow reads them back as 1000, 2000, 3000, 4000, 500 and 600
        // cents.
        hotel.account(QStringLiteral("张三"), {.password = QStringLiteral("密码1")})
            .account(QStringLiteral("李四"), {.password = QStringLiteral("abc")})
            .account(QStringLiteral("王五"), {.password = QStringLiteral("abc"), .barred = 1})
            .account(QStringLiteral("Bob"), {.password = QStringLiteral("b")})
            .terminal(kFree, {.registered = false, .onDuty = QString(), .state = QStringLiteral("关闭")})
            .terminal(kTaken, {.registered = true, .onDuty = QStringLiteral("李四"), .state = QStringLiteral("关闭")})
            .shift(kTaken, {.onDuty = QStringLiteral("李四"),
                            .start = at(QStringLiteral("2024-01-02 08:00:00")),
                            .carriedDeposits = Money::fromCents(1000),
                            .carriedTakings = Money::fromCents(2000),
                            .periodDeposits = Money::fromCents(3000),
                            .periodTakings = Money::fromCents(4000),
                            .upTakings = Money::fromCents(500),
                            .downTakings = Money::fromCents(600)});
        // A digest stored in upper case (older tools wrote it so) still matches.
        return hotel.ok() && exec(QStringLiteral("UPDATE 操作员工表 SET 密码 = UPPER(密码) WHERE 姓名 = '张三'"));
    }

    // Commits only when the statement succeeded, and returns true only when both did. The change
    // is therefore permanent before a window or operation under test starts its own work.
    bool exec(const QString &sql, const QVariantList &binds = {})
    {
        Transaction &t = database.sqlca();
        const bool ok = t.execute(sql, binds) && t.commit();
        if (!ok)
            qWarning() << t.sqlerrtext;
        return ok;
    }

    // Opens the window; `handler` acts on it while it is open.
    QVariant open(const std::function<void(w_ztzdpz &)> &handler)
    {
        // The cast relies on the script key: the handler is registered under the name of w_ztzdpz,
        // so it must only be given that class. The handler is captured by reference and belongs to
        // the caller, so it may run only while open() is running.
        script.on(QString::fromLatin1(names::w_ztzdpz), [&handler](ResponseWindow &window) { handler(static_cast<w_ztzdpz &>(window)); });
        // The new window is handed to windows::open and not deleted here. The result is the text
        // "1" after a completed registration and an invalid QVariant when the window ends without
        // one.
        return windows::open(new w_ztzdpz);
    }

    QString terminalColumn(const QString &terminal, const QString &column) const
    {
        // A placeholder can bind a value but not a column name, so the column is put into the text
        // and must be a literal from the tests. An invalid or null QVariant turns into an empty
        // string here, which failureRollsBackEverything uses for a deleted terminal.
        return database.scalar(QStringLiteral("SELECT %1 FROM u_zdszb WHERE zdh = ?").arg(column), {terminal}).toString();
    }
    int shiftRows(const QString &terminal) const
    {
        return database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_zbyb WHERE zdh = ?"), {terminal}).toInt();
    }
    // An empty optional means that the terminal has no shift row. Tests check it with QVERIFY
    // before they dereference it.
    std::optional<Shift> shift(const QString &terminal)
    {
        const auto row = db::sqlca().selectOne(
            QStringLiteral("SELECT zby, jbsj, jyf, jyy, qyf, qyy, sjyy, xfyy FROM u_zbyb WHERE zdh = ?"), {terminal});
        if (!row)
            return std::nullopt;
        // The values are assigned by position, so their order must follow the fields of Shift. Two
        // money columns exchanged here would still compile.
        return Shift{row->text(QStringLiteral("zby")), row->dateTime(QStringLiteral("jbsj")),
                     row->money(QStringLiteral("jyf")).cents(), row->money(QStringLiteral("jyy")).cents(),
                     row->money(QStringLiteral("qyf")).cents(), row->money(QStringLiteral("qyy")).cents(),
                     row->money(QStringLiteral("sjyy")).cents(), row->money(QStringLiteral("xfyy")).cents()};
    }

    // Members are built from top to bottom and destroyed in reverse, so the temporary settings
    // exist before the database is opened and go only after everything below them.
    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
    ResponseScript script;
    FakeServerClock server{at(kServerNow)};
    // The PC clock stands 23 years behind the server clock. A shift start taken from the wrong one
    // would read 2001 instead of 2024 when jbsj is compared with kServerNow.
    FakePcClock pc{at(QStringLiteral("2001-01-01 00:00:00"))};
};

QStringList items(const QComboBox *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->itemText(i);
    return result;
}

// Chooses the terminal and the operator, types the password and presses "确定".
void fillAndConfirm(w_ztzdpz &window, const QString &terminal, const QString &duty, const QString &password)
{
    driver::choose(driver::child<QComboBox>(window, QStringLiteral("ddlb_1")), terminal);
    driver::choose(driver::child<QComboBox>(window, QStringLiteral("ddlb_2")), duty);
    auto *edit = driver::child<QLineEdit>(window, QStringLiteral("sle_1"));
    // The field is emptied first so that only the given password stands in it. With an empty
    // password the field simply stays blank, as the "no password typed" case needs.
    edit->clear();
    driver::type(edit, password);
    // Tests read closeRequested() and the password field straight after this returns, so the click
    // has to run the whole confirmation before coming back.
    driver::click(window, QStringLiteral("cb_1"));
}

} // namespace

// Every test builds its own RegistrationFixture as a local, so a row of test data starts from a
// new one. A slot ending in _data supplies the rows for the slot of the same name, which Qt Test
// runs once per row.
class TerminalRegistrationTest : public QObject {
    Q_OBJECT
private slots:
    void listsTerminalsAndOperators()
    {
        RegistrationFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        // The two trailing blanks are part of the name. The list must show them untrimmed, or the
        // chosen text would no longer match the stored zdh.
        const QString blanks = QStringLiteral("总台四号机  ");
        QVERIFY(fixtures::Hotel(f.database.sqlca()).terminal(blanks, {.registered = false, .onDuty = QString()}).ok());

        const QVariant result = f.open([&](w_ztzdpz &window) {
            QCOMPARE(window.windowTitle(), QStringLiteral("总台终端配置"));
            QCOMPARE(window.findChild<QLabel *>(QStringLiteral("st_1"))->text(), QStringLiteral("选择总台终端："));
            QCOMPARE(window.findChild<QLabel *>(QStringLiteral("st_2"))->text(), QStringLiteral("当前值班员："));
            QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("cb_1"))->text(), QStringLiteral("确定"));
            QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("cb_2"))->text(), QStringLiteral("退出"));
            auto *terminals = window.findChild<QComboBox *>(QStringLiteral("ddlb_1"));
            QStringList expected{kFirst, kFree, kTaken, blanks};
            // The sort goes by character code, not by number: 一 is U+4E00, 三 U+4E09, 二 U+4E8C and
            // 四 U+56DB, so the third terminal comes before the second.
            expected.sort();
            QCOMPARE(items(terminals), expected);  // every terminal, names as stored, in their order
            QCOMPARE(terminals->currentIndex(), 0);
            // Operators sorted (pinyin order of GBK), barred ones included.
            auto *operators = window.findChild<QComboBox *>(QStringLiteral("ddlb_2"));
            // A plain QString sort would put 张三 (U+5F20) directly after Bob. In pinyin order li,
            // wang, xi, zhang he comes last, so this list tells the two orders apart.
            QCOMPARE(items(operators), (QStringList{QStringLiteral("Bob"), QStringLiteral("李四"), QStringLiteral("王五"),
                                                    QStringLiteral("系统管理员"), QStringLiteral("张三")}));
            QCOMPARE(operators->currentText(), QStringLiteral("Bob"));
            QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("sle_1"))->echoMode(), QLineEdit::Password);
            window.findChild<QPushButton *>(QStringLiteral("cb_2"))->click();
        });
        // Leaving by the exit button gives an invalid result, which a caller can tell from the "1"
        // of a registration.
        QVERIFY(!result.isValid());
        QCOMPARE(f.recorder.count(), 0);
        QVERIFY(terminalName().isEmpty());
    }

    void doesNothingWithoutTerminals()
    {
        RegistrationFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        // Only the terminals go. The shift row that prepare() wrote for kTaken stays, which is why
        // the count of u_zbyb further down is 1 and not 0.
        QVERIFY(f.exec(QStringLiteral("DELETE FROM u_zdszb")));
        const QVariant result = f.open([&](w_ztzdpz &window) {
            auto *terminals = window.findChild<QComboBox *>(QStringLiteral("ddlb_1"));
            QCOMPARE(terminals->count(), 0);
            QVERIFY(terminals->currentText().isEmpty());
            // fillAndConfirm() cannot be used here, as there is no terminal to choose. A password
            // is still entered, so that the empty terminal list is what stops the confirmation.
            window.findChild<QLineEdit *>(QStringLiteral("sle_1"))->setText(QStringLiteral("密码1"));
            window.findChild<QPushButton *>(QStringLiteral("cb_1"))->click();
            QVERIFY(!window.closeRequested());
        });
        QVERIFY(!result.isValid());
        QCOMPARE(f.recorder.count(), 0);
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_zbyb")).toInt(), 1);
        QVERIFY(terminalName().isEmpty());
    }

    // A terminal not registered before takes the operator on duty and opens his shift, timed by
    // the server clock; the PC is bound to it once that is committed.
    void registersNewTerminal_data()
    {
        QTest::addColumn<QString>("terminal");
        // A QVariant column lets a row pass text or no value at all. For each of them the test
        // expects the terminal to count as unregistered, so that no question is asked.
        QTest::addColumn<QVariant>("zc");
        QTest::addColumn<QString>("password");
        QTest::newRow("marked 否") << QStringLiteral("总台五号机") << QVariant(QStringLiteral("否")) << QStringLiteral("密码1");
        QTest::newRow("zc empty") << QStringLiteral("总台五号机") << QVariant(QString()) << QStringLiteral("密码1");
        QTest::newRow("zc null") << QStringLiteral("总台五号机") << QVariant() << QStringLiteral("密码1");
        // Blanks are treated in two ways: the one ending the name must survive in the tables and
        // in terminalName(), while those around the password are expected not to matter.
        QTest::newRow("name with trailing blanks, password typed with spaces") << QStringLiteral("总台五号机 ")
                                                                                << QVariant(QStringLiteral("否")) << QStringLiteral(" 密码1 ");
    }
    void registersNewTerminal()
    {
        QFETCH(QString, terminal);
        QFETCH(QVariant, zc);
        QFETCH(QString, password);
        RegistrationFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        // The terminal is added before the window opens so that it appears in the list. Only zdh
        // and zc are given, so the operator read back later must come from the registration.
        QVERIFY(f.exec(QStringLiteral("INSERT INTO u_zdszb (zdh, zc) VALUES (?, ?)"), {terminal, zc}));

        const QVariant result = f.open([&](w_ztzdpz &window) { fillAndConfirm(window, terminal, QStringLiteral("张三"), password); });
        QCOMPARE(result, QVariant(QStringLiteral("1")));
        QCOMPARE(f.recorder.count(), 0);  // no question, no message
        QCOMPARE(terminalName(), terminal);
        QCOMPARE(f.terminalColumn(terminal, QStringLiteral("zc")), QStringLiteral("是"));
        QCOMPARE(f.terminalColumn(terminal, QStringLiteral("zby")), QStringLiteral("张三"));
        QCOMPARE(f.shiftRows(terminal), 1);
        const auto shift = f.shift(terminal);
        QVERIFY(shift);
        QCOMPARE(shift->zby, QStringLiteral("张三"));
        QCOMPARE(shift->jbsj, at(kServerNow));
        // QList<qint64>(6, 0) is a list of six zeros, not the two values 6 and 0: a new shift
        // starts without any money.
        QCOMPARE((QList<qint64>{shift->jyf, shift->jyy, shift->qyf, shift->qyy, shift->sjyy, shift->xfyy}), QList<qint64>(6, 0));
        // The other terminals are left alone.
        QCOMPARE(f.terminalColumn(kTaken, QStringLiteral("zby")), QStringLiteral("李四"));
        QCOMPARE(f.terminalColumn(kFree, QStringLiteral("zc")), QStringLiteral("否"));
    }

    // A terminal marked unregistered whose shift row is still there: the row is taken over by the
    // new operator (its money stays), never doubled.
    void takesOverAnExistingShiftRow()
    {
        RegistrationFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        // Only the mark changes. The shift of 李四 from prepare() stays in u_zbyb, which gives an
        // unregistered terminal with a shift row left over.
        QVERIFY(f.exec(QStringLiteral("UPDATE u_zdszb SET zc = '否' WHERE zdh = ?"), {kTaken}));

        const QVariant result = f.open([&](w_ztzdpz &window) { fillAndConfirm(window, kTaken, QStringLiteral("张三"), QStringLiteral("密码1")); });
        QCOMPARE(result, QVariant(QStringLiteral("1")));
        QCOMPARE(f.shiftRows(kTaken), 1);
        const auto shift = f.shift(kTaken);
        QVERIFY(shift);
        // Operator and start are both replaced: 李四 since 2024-01-02 08:00:00 becomes 张三 from
        // 2024-05-06 09:10:11, while the amounts compared below keep their old values.
        QCOMPARE(shift->zby, QStringLiteral("张三"));
        QCOMPARE(shift->jbsj, at(kServerNow));
        QCOMPARE((QList<qint64>{shift->jyf, shift->jyy, shift->qyf, shift->qyy, shift->sjyy, shift->xfyy}),
                 (QList<qint64>{1000, 2000, 3000, 4000, 500, 600}));
        QCOMPARE(f.terminalColumn(kTaken, QStringLiteral("zc")), QStringLiteral("是"));
        QCOMPARE(f.terminalColumn(kTaken, QStringLiteral("zby")), QStringLiteral("张三"));
        QCOMPARE(terminalName(), kTaken);
    }

    // A registered terminal: the question; Yes binds this PC and leaves operator and shift alone,
    // No leaves everything as it was with the window open.
    void asksBeforeSharingARegisteredTerminal_data()
    {
        // The answer is the number of the button counted from 1, so with YesNo 1 is Yes and 2 is
        // No. The defaultButton of 1 checked later is therefore Yes.
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << 1;
        QTest::newRow("No") << 2;
    }
    void asksBeforeSharingARegisteredTerminal()
    {
        QFETCH(int, answer);
        RegistrationFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        // The snapshot is taken before the window opens, so the comparison at the end shows any
        // change the confirmation made to the running shift.
        const auto before = f.shift(kTaken);
        QVERIFY(before);
        // The answer has to be set beforehand, because the question comes up inside the click on
        // the confirm button and the test gets no turn in between.
        f.recorder.answer(answer);

        bool stayedOpen = false;
        const QVariant result = f.open([&](w_ztzdpz &window) {
            fillAndConfirm(window, kTaken, QStringLiteral("张三"), QStringLiteral("密码1"));
            // The state is copied out because the window is only used inside the handler. A failed
            // QVERIFY in the handler would leave just the lambda, so the check itself is made
            // after open().
            stayedOpen = !window.closeRequested();
        });
        QCOMPARE(f.recorder.count(), 1);
        const msg::Box box = f.recorder.last();
        QCOMPARE(box.title, QStringLiteral("询问"));
        QCOMPARE(box.text, kQuestion);
        QCOMPARE(box.buttons, msg::Buttons::YesNo);
        QCOMPARE(box.defaultButton, 1);

        QCOMPARE(f.terminalColumn(kTaken, QStringLiteral("zc")), QStringLiteral("是"));
        // 张三 confirmed with his password, yet 李四 is still on duty after either answer: sharing a
        // terminal does not change its operator.
        QCOMPARE(f.terminalColumn(kTaken, QStringLiteral("zby")), QStringLiteral("李四"));
        QCOMPARE(f.shiftRows(kTaken), 1);
        const auto after = f.shift(kTaken);
        QVERIFY(after);
        QCOMPARE(after->zby, before->zby);
        QCOMPARE(after->jbsj, before->jbsj);
        QCOMPARE(after->qyf, before->qyf);
        if (answer == 1) {
            QCOMPARE(result, QVariant(QStringLiteral("1")));
            QCOMPARE(terminalName(), kTaken);
        } else {
            QVERIFY(stayedOpen);
            QVERIFY(!result.isValid());
            QVERIFY(terminalName().isEmpty());
        }
    }

    // The operator named on duty confirms with his own password; barred operators cannot.
    void operatorOnDutyMustConfirm_data()
    {
        QTest::addColumn<QString>("duty");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << QStringLiteral("张三") << QStringLiteral("密码2");
        // "abc" is a valid password, but for 李四 and 王五. It must be refused here because the check
        // belongs to the chosen operator, not to whichever account it happens to fit.
        QTest::newRow("another operator's password") << QStringLiteral("张三") << QStringLiteral("abc");
        QTest::newRow("no password typed") << QStringLiteral("张三") << QString();
        // The password is right for 王五, so only the barred mark can cause this refusal.
        QTest::newRow("barred operator, right password") << QStringLiteral("王五") << QStringLiteral("abc");
        // The account has no password and none is typed. The two being equally empty must not
        // count as a match.
        QTest::newRow("administrator without a password") << QStringLiteral("系统管理员") << QString();
    }
    void operatorOnDutyMustConfirm()
    {
        QFETCH(QString, duty);
        QFETCH(QString, password);
        RegistrationFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());

        bool stayedOpen = false;
        QString left;
        const QVariant result = f.open([&](w_ztzdpz &window) {
            fillAndConfirm(window, kFree, duty, password);
            stayedOpen = !window.closeRequested();
            // Read after the click to show that a refusal empties the password field, so the next
            // attempt starts from a blank one.
            left = window.findChild<QLineEdit *>(QStringLiteral("sle_1"))->text();
        });
        QVERIFY(stayedOpen);
        QVERIFY(!result.isValid());
        QVERIFY(left.isEmpty());
        // Comparing the whole list checks the number of messages as well as the text: exactly one
        // refusal per attempt.
        QCOMPARE(f.recorder.texts(), QStringList{kRefused});
        QCOMPARE(f.terminalColumn(kFree, QStringLiteral("zc")), QStringLiteral("否"));
        QCOMPARE(f.shiftRows(kFree), 0);
        QVERIFY(terminalName().isEmpty());
    }

    // A failing step rolls the whole registration back and leaves this PC unbound.
    void failureRollsBackEverything_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QString>("message");
        // The expected text stops at the line break because the real message may go on after it.
        // That is why the test compares only the beginning.
        QTest::newRow("shift table unusable") << QStringLiteral("DROP TABLE u_zbyb") << QStringLiteral("写入总台值班资料出错!\n");
        // The terminal is written out because this statement is run without binds. It must stay
        // the same name as kFree, or the deletion would miss the terminal the test chooses.
        QTest::newRow("terminal deleted meanwhile") << QStringLiteral("DELETE FROM u_zdszb WHERE zdh = '总台二号机'")
                                                    << QStringLiteral("该总台终端已不存在或已由其他机器注册，请重新选择!");
    }
    void failureRollsBackEverything()
    {
        QFETCH(QString, breakage);
        QFETCH(QString, message);
        RegistrationFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        // The lists are filled when the window opens; the database changes before "确定".
        bool stayedOpen = false;
        const QVariant result = f.open([&](w_ztzdpz &window) {
            // exec() commits the breakage at once, so the rollback of the failed registration
            // cannot undo it and the checks below still meet the broken state.
            QVERIFY(f.exec(breakage));
            fillAndConfirm(window, kFree, QStringLiteral("张三"), QStringLiteral("密码1"));
            stayedOpen = !window.closeRequested();
        });
        QVERIFY(stayedOpen);
        QVERIFY(!result.isValid());
        QCOMPARE(f.recorder.count(), 1);
        QVERIFY2(f.recorder.last().text.startsWith(message), qPrintable(f.recorder.last().text));
        QCOMPARE(f.terminalColumn(kFree, QStringLiteral("zby")), QString());
        // After the DELETE there is no terminal row left whose zc could read 否, so this is checked
        // only for the dropped table.
        if (!breakage.startsWith(QLatin1String("DELETE")))
            QCOMPARE(f.terminalColumn(kFree, QStringLiteral("zc")), QStringLiteral("否"));
        // After the DROP the table can no longer be counted. In the other case a count of 0 shows
        // that no shift was left behind for the vanished terminal.
        if (!breakage.startsWith(QLatin1String("DROP")))
            QCOMPARE(f.shiftRows(kFree), 0);
        QVERIFY(terminalName().isEmpty());
    }

    // The registration step writes in the caller's operation and leaves the commit, and any
    // word to the user, to the action: a failure goes to the operation's reporter only.
    void stepLeavesCommitAndWordsToTheAction()
    {
        RegistrationFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        {
            CollectingReporter failures;
            // Declared after the reporter, so it is destroyed first and can still report while it
            // ends. The closing brace ends it uncommitted, which must discard the writes of the
            // successful step.
            Operation op(db::sqlca(), QStringLiteral("错误"), &failures);
            QVERIFY(terminal_registration::registerTerminal(op, kFree, QStringLiteral("张三"), false, at(kServerNow)));
            QVERIFY(failures.isEmpty());
        }  // never committed
        QCOMPARE(f.terminalColumn(kFree, QStringLiteral("zc")), QStringLiteral("否"));
        QCOMPARE(f.shiftRows(kFree), 0);

        CollectingReporter failures;
        Operation op(db::sqlca(), QStringLiteral("错误"), &failures);
        // No test data contains this terminal, so the step finds no row to register. It returns
        // false and reports the same text the window shows for a terminal deleted meanwhile.
        QVERIFY(!terminal_registration::registerTerminal(op, QStringLiteral("总台九号机"), QStringLiteral("张三"), false, at(kServerNow)));
        QCOMPARE(failures.texts(), QStringList{QStringLiteral("该总台终端已不存在或已由其他机器注册，请重新选择!")});
        // The recorder sees message boxes and must stay empty. The failure reached only the
        // reporter given to the operation.
        QCOMPARE(f.recorder.count(), 0);
        QVERIFY(terminalName().isEmpty());
    }

    // The terminal setting is written after the commit; when it cannot be written the user is
    // told and the window stays, the registration itself being saved.
    void settingWrittenOnlyAfterCommit()
    {
        RegistrationFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.prepare());
        const QString previous = registry::storageFolder();
        const QString blocker = QDir(f.settings.settingsFolder()).filePath(QStringLiteral("blocker"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // "blocker" is an ordinary file, so a folder below it cannot be created and writing the
        // setting fails, while the database remains fully usable.
        registry::setStorageFolder(blocker + QStringLiteral("/settings"));

        bool stayedOpen = false;
        const QVariant result = f.open([&](w_ztzdpz &window) {
            fillAndConfirm(window, kFree, QStringLiteral("张三"), QStringLiteral("密码1"));
            stayedOpen = !window.closeRequested();
        });
        // The folder is put back before the first check, because a failing QVERIFY returns at once
        // and would leave the storage pointing at the unusable path.
        registry::setStorageFolder(previous);
        QVERIFY(stayedOpen);
        // No "1" is returned although the registration is stored: the result stands for the
        // complete job, including the binding of this PC.
        QVERIFY(!result.isValid());
        QCOMPARE(f.recorder.texts(), QStringList{QStringLiteral("总台终端注册已保存，但本机的终端名称无法写入设置!")});
        QCOMPARE(f.terminalColumn(kFree, QStringLiteral("zc")), QStringLiteral("是"));
        QCOMPARE(f.shiftRows(kFree), 1);
        // The name must not be taken over in memory either. Otherwise this PC would act as the
        // terminal now and lose it at the next start.
        QVERIFY(terminalName().isEmpty());
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TerminalRegistrationTest)
#include "tst_terminal_registration.moc"
