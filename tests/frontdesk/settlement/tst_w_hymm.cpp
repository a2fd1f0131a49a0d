/*
 * Plays a scripted operator against the w_hymm prompt and compares what its opener would read.
 * Fixture stores a card; answer() registers a handler that types and confirms as the Attempt list
 * says, then opens the window by name with the card number. The handler runs while the window is
 * open, and the result comes back through the shared message object, while MessageRecorder counts
 * the refusals on the way. The card has to be stored before answer() is called, and the globals
 * are reset when a Fixture is made and again when it goes.
 */
#include "app/all_windows.h"
#include "frontdesk/settlement/names.h"
#include "frontdesk/settlement/w_hymm.h"
#include "member_fixture.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/windows.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The card password prompt: which entries answer "ok", what a wrong one shows, and the ways of
// leaving it without an answer.
namespace {

const QString kCard = QStringLiteral("8001");
const QString kWrong = QStringLiteral("输入会员原密码不正确,请重新输入.");

// One entry in the password box and how it is given.
struct Attempt {
    enum class How { Click, Enter, TypeOnly };
    QString typed;
    How how = How::Click;
};
// How the prompt is left when the entries did not close it.
enum class Leave { Cancel, CloseBox, Escape };

// sendEvent returns after the control has handled the event and does not take it over, so both
// events can live on the stack.
void press(QWidget *control, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(control, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(control, &up);
    driver::settle();
}

struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
    ResponseScript script;

    Fixture() { resetGlobals(); }
    ~Fixture() { resetGlobals(); }

    // A card of 100.00 given `password` at its issue (null: a column left null).
    void addCard(const QVariant &password)
    {
        Transaction &t = database.sqlca();
        QVERIFY(fixtures::Members(t).card(kCard, {.balance = Money::fromYuan(100), .password = password.toString()}).ok());
        // toString() turns a null variant into an empty text, so the null has to be written
        // afterwards by SQL. Without a WHERE it reaches every card in the table.
        if (password.isNull())
            QVERIFY2(t.execute(QStringLiteral("UPDATE xy_hygl SET password = NULL")) && t.commit(), qPrintable(t.sqlerrtext));
    }

    // Opens the prompt for `card` as an opener does, plays the entries, leaves it as `leave`
    // says when they did not close it, and gives what the opener then reads.
    QString answer(const QString &card, const QList<Attempt> &attempts, Leave leave)
    {
        // The handler holds the arguments and locals of answer() by reference, so it must not be
        // played after answer() has returned. A check that fails inside it leaves the handler
        // alone; the test function itself goes on.
        script.on(QString::fromLatin1(names::w_hymm), [&](ResponseWindow &window) {
            // Shown, so that focus and default buttons act as on the desk.
            window.show();
            window.activateWindow();
            // Focus follows the activation of the window, so without this wait focusWidget() could
            // still be null in the next check.
            QVERIFY(QTest::qWaitForWindowActive(&window));
            auto *box = driver::child<QLineEdit>(window, QStringLiteral("sle_1"));
            QCOMPARE(QApplication::focusWidget(), box);
            for (const Attempt &attempt : attempts) {
                // Counted before the entry, so that a refusal of this entry is told from earlier
                // ones.
                const int messages = recorder.count();
                driver::type(box, attempt.typed);
                if (attempt.how == Attempt::How::Click)
                    driver::click(window, QStringLiteral("cb_2"));
                else if (attempt.how == Attempt::How::Enter)
                    press(box, Qt::Key_Return);
                // An accepted entry has asked the window to close, so the remaining attempts and
                // `leave` are skipped. The "ok" rows can therefore carry Leave::Cancel without its
                // being played.
                if (window.closeRequested())
                    return;
                // A refused entry stays, all of it selected, so the next one replaces it.
                if (recorder.count() > messages) {
                    QCOMPARE(box->text(), attempt.typed);
                    QCOMPARE(box->selectedText(), attempt.typed);
                }
            }
            if (leave == Leave::Cancel)
                driver::click(window, QStringLiteral("cb_3"));
            else if (leave == Leave::Escape)
                press(box, Qt::Key_Escape);
            else
                window.reject();
        });
        // If the name opens nothing, answer() gives a text that no row expects, so that case
        // cannot pass for the empty answer of a cancelled prompt.
        bool opened = false;
        windows::openByNameWithParm(QString::fromLatin1(names::w_hymm), card, &opened);
        if (!opened)
            return QStringLiteral("<not registered>");
        return message().stringParm;
    }
};

} // namespace

// QTest keeps the cells of a data table by metatype; declaring Attempt covers QList<Attempt> too.
// The macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Attempt)
Q_DECLARE_METATYPE(Leave)

class PasswordPromptTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }

    void answers_data()
    {
        using How = Attempt::How;
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QList<Attempt>>("attempts");
        QTest::addColumn<Leave>("leave");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("refusals");

        const QVariant password(QStringLiteral("a1b2"));
        QTest::newRow("right, 确定") << password << kCard << QList<Attempt>{{"a1b2", How::Click}} << Leave::Cancel << "ok" << 0;
        QTest::newRow("right, Enter") << password << kCard << QList<Attempt>{{"a1b2", How::Enter}} << Leave::Cancel << "ok" << 0;
        QTest::newRow("wrong, then 取消") << password << kCard << QList<Attempt>{{"a1b3", How::Click}} << Leave::Cancel << "" << 1;
        QTest::newRow("wrong by Enter: one refusal") << password << kCard << QList<Attempt>{{"x", How::Enter}} << Leave::Cancel << "" << 1;
        QTest::newRow("case counts") << password << kCard << QList<Attempt>{{"A1B2", How::Click}} << Leave::Cancel << "" << 1;
        // "x" gives refusal 1 and "a1b" refusal 2; "a1b2" then answers "ok" because it replaces
        // the selected text instead of being added to "a1b".
        QTest::newRow("wrong twice, then right typed over it")
            << password << kCard << QList<Attempt>{{"x", How::Enter}, {"a1b", How::Click}, {"a1b2", How::Click}} << Leave::Cancel
            << "ok" << 2;
        // Blanks count: "a1b2" is refused against the stored "a1b2 ", and the same text with its
        // blank is accepted.
        QTest::newRow("stored trailing blank")
            << QVariant(QStringLiteral("a1b2 ")) << kCard << QList<Attempt>{{"a1b2", How::Click}, {"a1b2 ", How::Click}}
            << Leave::Cancel << "ok" << 1;
        QTest::newRow("empty password, nothing typed") << QVariant(QStringLiteral("")) << kCard
                                                       << QList<Attempt>{{"", How::Click}} << Leave::Cancel << "ok" << 0;
        // A null password behaves like an empty one: an empty entry answers "ok" and anything
        // typed is refused.
        QTest::newRow("null password, nothing typed") << QVariant() << kCard << QList<Attempt>{{"", How::Click}}
                                                      << Leave::Cancel << "ok" << 0;
        QTest::newRow("null password, something typed") << QVariant() << kCard << QList<Attempt>{{"a1b2", How::Click}}
                                                        << Leave::Cancel << "" << 1;
        // Card 8001 is stored with an empty password but 9999 is asked for, so an empty entry must
        // not match a card that does not exist.
        QTest::newRow("unknown card") << QVariant(QStringLiteral("")) << "9999" << QList<Attempt>{{"", How::Click}}
                                      << Leave::Cancel << "" << 1;
        // The right password typed but not confirmed gives no answer and no message, whichever way
        // the prompt is left.
        QTest::newRow("right typed, 取消") << password << kCard << QList<Attempt>{{"a1b2", How::TypeOnly}} << Leave::Cancel
                                          << "" << 0;
        QTest::newRow("right typed, close box") << password << kCard << QList<Attempt>{{"a1b2", How::TypeOnly}}
                                               << Leave::CloseBox << "" << 0;
        QTest::newRow("right typed, Esc") << password << kCard << QList<Attempt>{{"a1b2", How::TypeOnly}} << Leave::Escape
                                         << "" << 0;
    }
    void answers()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, card);
        QFETCH(QList<Attempt>, attempts);
        QFETCH(Leave, leave);
        QFETCH(QString, answer);
        QFETCH(int, refusals);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.addCard(stored);

        // A null QString equals an empty one, so the "" rows accept either. The call comes before
        // the count because it is what produces the messages.
        QCOMPARE(f.answer(card, attempts, leave), answer);
        QCOMPARE(f.recorder.count(), refusals);
        for (const msg::Box &box : f.recorder.boxes()) {
            QCOMPARE(box.title, QStringLiteral("提示"));
            QCOMPARE(box.text, kWrong);
            QCOMPARE(box.icon, msg::Icon::Question);
            QCOMPARE(box.buttons, msg::Buttons::OK);
        }
    }

    // A card table that cannot be read refuses like a wrong password and says why.
    void anUnreadableCardRefusesWithTheReason()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Transaction &t = f.database.sqlca();
        QVERIFY(t.execute(QStringLiteral("DROP TABLE xy_hygl")) && t.commit());

        // An empty entry would match an empty password, so its refusal here shows that a failed
        // read is not taken for one.
        QCOMPARE(f.answer(kCard, {{"", Attempt::How::Click}}, Leave::Cancel), QString());
        QCOMPARE(f.recorder.count(), 1);
        // The size check asks for at least one character after the line break, so a bare line
        // break without a reason fails.
        QVERIFY2(f.recorder.last().text.startsWith(kWrong + QLatin1Char('\n')) && f.recorder.last().text.size() > kWrong.size() + 1,
                 qPrintable(f.recorder.last().text));
    }

    // The box hides what is typed and takes a password of any length.
    void theBoxHidesAndTakesAnyLength()
    {
        w_hymm prompt;
        auto *box = driver::child<QLineEdit>(prompt, QStringLiteral("sle_1"));
        QCOMPARE(box->echoMode(), QLineEdit::Password);
        // A length limit on the edit would cut the text, and the comparison would then see fewer
        // than 200 characters.
        const QString longest(200, QLatin1Char('7'));
        driver::type(box, longest);
        QCOMPARE(box->text(), longest);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(PasswordPromptTest)
#include "tst_w_hymm.moc"
