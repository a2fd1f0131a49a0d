/*
 * Tests a pocket calculator on two levels: CalculatorEngine alone, read through display() and
 * state(), and the w_computer window, which is clicked and typed at. keyTexts turns one short
 * notation into single keys for both levels, used by type() for the engine and by
 * Calculator::click for the window. The pending operation lives in a state the whole program
 * shares, so the Calculator fixture resets it before it opens a window and again after closing it.
 * Without these resets an operation left by one test would enter the sums of the next.
 */
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/windows.h"
#include "settings/operator_info/calculator_engine.h"
#include "app/all_windows.h"
#include "settings/operator_info/names.h"
#include "settings/operator_info/w_computer.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "window_driver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>

namespace {

using Key = CalculatorEngine::Key;

// Keys given by their texts, separated by blanks; a token that is not a key text is typed
// character by character ("12" is 1 then 2, "0.5" is 0 . 5).
QStringList keyTexts(const QString &sequence)
{
    QStringList keys;
    for (const QString &token : sequence.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Tokens such as "+/-" and "1/x" are matched whole before any splitting. 时间 and 关于 are let
        // through by name whatever the engine knows, because split up they would be looked for as
        // single characters.
        if (CalculatorEngine::keyForText(token) || token == QStringLiteral("时间") || token == QStringLiteral("关于"))
            keys << token;
        else
            for (const QChar c : token)
                keys << QString(c);
    }
    return keys;
}

// A failed QVERIFY2 returns from this helper only. The test is marked as failed, but its slot goes
// on with the keys pressed so far.
void type(CalculatorEngine &engine, const QString &sequence)
{
    for (const QString &text : keyTexts(sequence)) {
        const auto key = CalculatorEngine::keyForText(text);
        QVERIFY2(key.has_value(), qPrintable(text));
        engine.press(*key);
    }
}

// Opens a window on a fresh shared state and closes it at the end. The hotel's name must be set
// before open(), since the window title is made from it.
struct Calculator {
    Calculator()
    {
        resetGlobals();
        tavrinel().g_name = QStringLiteral("岚舟酒店");
        w_computer::resetState();
        open();
    }
    ~Calculator()
    {
        // A test may have closed the window already, in which case the QPointer is null.
        if (window)
            window->close();
        // Reset after the close, so that nothing the closing window does can reach the next test.
        w_computer::resetState();
    }

    void open()
    {
        // The window is held by a QPointer and not owned here: closing it leads to its deletion.
        window = static_cast<w_computer *>(windows::open(new w_computer));
    }
    void reopen()
    {
        window->close();
        // Closing only schedules the deletion, which a test slot would not otherwise reach.
        // Sending the deferred deletes by hand destroys the window now, so that open() starts with
        // a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        open();
    }

    uo_commandbutton *key(const QString &name) const { return driver::child<uo_commandbutton>(*window, name); }
    // Returns the first button with this text, or null if there is none; the caller has to check.
    uo_commandbutton *keyWithText(const QString &text) const
    {
        for (uo_commandbutton *button : window->findChildren<uo_commandbutton *>()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }
    nvo_color_singlelineedit *display() const { return driver::child<nvo_color_singlelineedit>(*window, QStringLiteral("sle_1")); }
    nvo_color_singlelineedit *clock() const { return driver::child<nvo_color_singlelineedit>(*window, QStringLiteral("sle_2")); }
    // cb_24 reads 关闭 while the clock is on and 时间 while it is off. clockShown and calculatorShown
    // are not simple opposites: with both lines shown, or with the wrong text on the key, both are
    // false, so clockMode compares the two. isHidden looks at the widget's own setting, whatever
    // the state of the window.
    bool clockShown() const
    {
        return key(QStringLiteral("cb_24"))->text() == QStringLiteral("关闭") && !clock()->isHidden() && display()->isHidden();
    }
    bool calculatorShown() const
    {
        return key(QStringLiteral("cb_24"))->text() == QStringLiteral("时间") && clock()->isHidden() && !display()->isHidden();
    }

    // An empty sequence clicks nothing, which the keyboard rows with an empty "before" or "then"
    // rely on.
    void click(const QString &sequence)
    {
        for (const QString &text : keyTexts(sequence)) {
            // The clock key is found by its name: its text changes with the clock.
            uo_commandbutton *button = text == QStringLiteral("时间") ? key(QStringLiteral("cb_24")) : keyWithText(text);
            QVERIFY2(button, qPrintable(text));
            driver::click(button);
        }
    }

    MessageRecorder recorder;
    QPointer<w_computer> window;
};

} // namespace

class CalculatorTest : public QObject {
    Q_OBJECT
private slots:
    // The display after a sequence of keys, from the display "0" and a fresh state (or from the
    // given display text).
    void keySequences_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");

        // "=" repeats the pending operation with the same first operand and the new display.
        QTest::newRow("2 + 3 =") << "0" << "2 + 3 =" << "5";
        // The first "=" gives 2 + 3 = 5, the second 2 + 5 = 7, and a third 2 + 7 = 9.
        QTest::newRow("2 + 3 = =") << "0" << "2 + 3 = =" << "7";
        QTest::newRow("2 + 3 = = =") << "0" << "2 + 3 = = =" << "9";
        QTest::newRow("2 × 3 = = =") << "0" << "2 × 3 = = =" << "24";
        QTest::newRow("10 - 3 =") << "0" << "10 - 3 =" << "7";
        QTest::newRow("10 - 3 = =") << "0" << "10 - 3 = =" << "3";
        // With a subtraction the results swing to and fro: 10 - 3 = 7, 10 - 7 = 3, 10 - 3 = 7.
        QTest::newRow("10 - 3 = = =") << "0" << "10 - 3 = = =" << "7";
        QTest::newRow("8 ÷ 2 = =") << "0" << "8 ÷ 2 = =" << "2";
        QTest::newRow("8 ÷ 2 = = =") << "0" << "8 ÷ 2 = = =" << "4";
        // The sum of these doubles is slightly more than 0.3; rounding to fifteen significant
        // digits makes it show as 0.3.
        QTest::newRow("0.1 + 0.2 =") << "0" << "0.1 + 0.2 =" << "0.3";
        QTest::newRow("negative result") << "0" << "3 - 10 =" << "-7";
        QTest::newRow("decimal quotient") << "0" << "1 ÷ 8 =" << "0.125";
        QTest::newRow("fifteen significant digits") << "0" << "2 ÷ 3 =" << "0.666666666666667";
        // One pending operation, no precedence, no chaining.
        QTest::newRow("2 + 3 × 4 =") << "0" << "2 + 3 × 4 =" << "12";
        // "+" stores 5 and sets the display to 0, then "×" replaces the addition and stores that
        // 0, so 0 × 3 = 0. In the row above, "×" likewise drops the 2 and leaves 3 × 4 = 12.
        QTest::newRow("5 + × 3 =") << "0" << "5 + × 3 =" << "0";
        QTest::newRow("= with nothing pending") << "0" << "7 =" << "7";
        // "=" with nothing typed after "×" squares the first operand; a typed zero multiplies by
        // zero (never the square of the first operand).
        QTest::newRow("5 × =") << "0" << "5 × =" << "25";
        // The first operand stays 5: 5 × 5 = 25, then 5 × 25 = 125.
        QTest::newRow("5 × = =") << "0" << "5 × = =" << "125";
        // C returns to a display with nothing typed, so "=" squares just as it does without the C.
        QTest::newRow("5 × C =") << "0" << "5 × C =" << "25";
        QTest::newRow("5 × 0 =") << "0" << "5 × 0 =" << "0";
        QTest::newRow("5 × 0 0 =") << "0" << "5 × 0 0 =" << "0";
        QTest::newRow("5 × 0.5 =") << "0" << "5 × 0.5 =" << "2.5";
        // In floating point -5 × 0 is a negative zero, whose sign must not reach the display.
        QTest::newRow("-5 × 0 = shows 0, not -0") << "0" << "5 +/- × 0 =" << "0";
        // Division by zero.
        QTest::newRow("9 ÷ 0 =") << "0" << "9 ÷ 0 =" << "错误!";
        // The rule for "×" does not carry over to "÷": with nothing typed the divisor is 0 and not
        // the first operand, which would give 1.
        QTest::newRow("5 ÷ =") << "0" << "5 ÷ =" << "错误!";
        QTest::newRow("5 ÷ = =") << "0" << "5 ÷ = =" << "错误!";
        // "+" reads the error text as 0, so the sum is 0 + 3.
        QTest::newRow("error text is 0 as first operand") << "0" << "9 ÷ 0 = + 3 =" << "3";
        QTest::newRow("error text ÷ 0 again") << "0" << "9 ÷ 0 = ÷ =" << "错误!";
        QTest::newRow("digit replaces 错误!") << "0" << "9 ÷ 0 = 4" << "4";
        // Functions.
        QTest::newRow("0 1/x") << "0" << "0 1/x" << "Error!";
        QTest::newRow("4 1/x") << "0" << "4 1/x" << "0.25";
        // After 1/x a digit is added to the shown result, 0.25 becoming 0.255. After 方根 and 平方 a
        // digit starts a new number instead.
        QTest::newRow("4 1/x 5 appends") << "0" << "4 1/x 5" << "0.255";
        // The reciprocal replaces just the second operand: 8 ÷ 0.25 = 32.
        QTest::newRow("1/x keeps the first operand") << "0" << "8 ÷ 4 1/x =" << "32";
        // Error! stands in the display, the 2 replaces it, and the waiting addition gives 8 + 2 =
        // 10.
        QTest::newRow("1/x of zero keeps the first operand") << "0" << "8 + 0 1/x 2 =" << "10";
        QTest::newRow("16 方根") << "0" << "16 方根" << "4";
        // The root is 1.41421356237310 to fifteen significant digits, and the closing zero is not
        // shown.
        QTest::newRow("2 方根") << "0" << "2 方根" << "1.4142135623731";
        // The functions report "Error!", while a division by zero at "=" shows "错误!". Tests must
        // expect the right one of the two.
        QTest::newRow("方根 of a negative number") << "0" << "9 +/- 方根" << "Error!";
        QTest::newRow("方根 then digit starts anew") << "0" << "16 方根 7" << "7";
        QTest::newRow("3 平方") << "0" << "3 平方" << "9";
        QTest::newRow("5 × 3 平方") << "0" << "5 × 3 平方" << "9";
        // The multiplication by 5 is gone after 平方, so "=" leaves 9 and does not make it 45.
        QTest::newRow("平方 drops the pending operation") << "0" << "5 × 3 平方 =" << "9";
        QTest::newRow("平方 then digit starts anew") << "0" << "5 × 3 平方 = 7" << "7";
        // Two hundred nines are about 1e200. The square would be about 1e400, and a double ends
        // near 1.8e308.
        QTest::newRow("平方 beyond a double") << "0" << QString(200, QLatin1Char('9')) + QStringLiteral(" 平方") << "Error!";
        QTest::newRow("exponent-form result") << "0" << "1 ÷ 30000000 =" << "3.33333333333333e-08";
        QTest::newRow("large result") << "0" << "100000000 × 10000000000 =" << "1e+18";
        // The shown text is rounded, yet its reciprocal is 30000000 again once that is rounded to
        // fifteen digits too.
        QTest::newRow("exponent-form result read back") << "0" << "1 ÷ 30000000 = 1/x" << "30000000";
        // An exponent-form text can't be extended by typing, so a digit or a zero replaces it. The
        // point leaves it alone, and the sign key still works on it.
        QTest::newRow("digit after exponent-form result") << "0" << "30000000 1/x 5" << "5";
        QTest::newRow("zero after exponent-form result") << "0" << "30000000 1/x 0" << "0";
        QTest::newRow("point on exponent-form result") << "0" << "30000000 1/x ." << "3.33333333333333e-08";
        QTest::newRow("sign on exponent-form result") << "0" << "30000000 1/x +/-" << "-3.33333333333333e-08";
        // Backspace.
        QTest::newRow("← on 123") << "0" << "123 ←" << "12";
        QTest::newRow("← on 7") << "0" << "7 ←" << "0";
        QTest::newRow("← on -7") << "0" << "7 +/- ←" << "-";
        // The first ← leaves a lone "-", and the second removes that and falls back to "0", never
        // to an empty display.
        QTest::newRow("← on -7 twice") << "0" << "7 +/- ← ←" << "0";
        QTest::newRow("← on Error!") << "0" << "0 1/x ←" << "0";
        QTest::newRow("← on 错误!") << "0" << "9 ÷ 0 = ←" << "0";
        // 34 loses its last digit and the addition still waits: 5 + 3 = 8.
        QTest::newRow("← keeps the pending operation") << "0" << "5 + 34 ← =" << "8";
        // Clearing.
        QTest::newRow("C keeps the pending operation") << "0" << "5 + 3 C 4 =" << "9";
        // The same keys with C give 5 + 4 = 9; after 清除 there is no addition left and "=" keeps
        // the 4.
        QTest::newRow("清除 drops the pending operation") << "0" << "5 + 3 清除 4 =" << "4";
        // Number entry.
        QTest::newRow("digits") << "0" << "7 5" << "75";
        QTest::newRow("digit after a result") << "0" << "5 + 7 = 3 4" << "34";
        // Typed digits are kept as text, so the rounding to fifteen digits that results go through
        // doesn't touch them.
        QTest::newRow("twenty digits") << "0" << "12345678901234567890" << "12345678901234567890";
        QTest::newRow("no leading zero") << "0" << "0 0" << "0";
        QTest::newRow("zero after point") << "0" << "0 . 0 5" << "0.05";
        QTest::newRow("zero extends a number") << "0" << "5 0" << "50";
        QTest::newRow("zero after a result") << "0" << "5 + 7 = 0" << "0";
        QTest::newRow("zero then digit after a result") << "0" << "5 + 7 = 0 5" << "5";
        QTest::newRow("second point ignored") << "0" << "3.5 ." << "3.5";
        // The point turns the result into "3.", but the display still counts as a result, so the 5
        // replaces it and does not make 3.5.
        QTest::newRow("point after a result, then digit") << "0" << "1 + 2 = . 5" << "5";
        QTest::newRow("point after a result") << "0" << "1 + 2 = ." << "3.";
        QTest::newRow("digit on Error!") << "0" << "0 1/x 7" << "7";
        QTest::newRow("zero on Error!") << "0" << "0 1/x 0" << "0";
        QTest::newRow("point on Error!") << "0" << "0 1/x ." << "Error!";
        QTest::newRow("sign on Error!") << "0" << "0 1/x +/-" << "Error!";
        QTest::newRow("point on 错误!") << "0" << "9 ÷ 0 = ." << "错误!";
        QTest::newRow("digit on empty") << "" << "8" << "8";
        QTest::newRow("zero on empty") << "" << "0" << "0";
        QTest::newRow("point on empty") << "" << "." << ".";
        QTest::newRow("digit on a lone point") << "" << ". 8" << "8";
        // A lone "-" is no number, so the 8 takes its place and the minus is lost. A zero at the
        // same spot changes nothing.
        QTest::newRow("digit on a lone minus") << "-" << "8" << "8";
        QTest::newRow("zero on a lone minus") << "-" << "0" << "-";
        QTest::newRow("digit on other text") << "abc" << "8" << "8";
        QTest::newRow("display typed by hand") << "12" << "平方" << "144";
        // The sign key toggles a leading "-" of whatever the display holds.
        QTest::newRow("sign") << "0" << "5 +/-" << "-5";
        QTest::newRow("sign twice") << "0" << "5 +/- +/-" << "5";
        QTest::newRow("sign on 0") << "0" << "+/-" << "0";
        // The value is still 0, so the sign key has no effect even though a point has been typed.
        QTest::newRow("sign on 0.") << "0" << ". +/-" << "0.";
        QTest::newRow("sign on the next number") << "0" << "5 +/- + 3 +/-" << "-3";
        QTest::newRow("negative operands") << "0" << "5 +/- + 3 +/- =" << "-8";
        QTest::newRow("sign after C") << "0" << "5 +/- C 3 +/-" << "-3";
        QTest::newRow("sign on a negative result") << "0" << "2 - 10 = +/-" << "8";
        QTest::newRow("sign on a result after a negated number") << "0" << "3 +/- + 11 = +/-" << "-8";
        // Unlike the point, the sign key ends the display's standing as a result, so the 1 is
        // added to "-5" and gives "-51".
        QTest::newRow("sign on a result, then digit appends") << "0" << "2 + 3 = +/- 1" << "-51";
        QTest::newRow("sign then digits") << "0" << "5 +/- 2" << "-52";
    }
    void keySequences()
    {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        CalculatorEngine engine;
        // Setting the display directly reaches texts that the keys can't produce, such as "abc" or
        // an empty one.
        engine.setDisplay(start);
        type(engine, keys);
        QCOMPARE(engine.display(), shown);
    }

    // The state the keys leave behind.
    void stateAfterKeys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("rule");
        QTest::addColumn<double>("m");
        QTest::addColumn<int>("nn");
        QTest::addColumn<int>("lick");
        // rule tells which operation the state holds: 1 after "+", 3 after "×", 5 after 平方, 6
        // after 方根, and 0 when none is pending.
        QTest::newRow("operator") << "12 ×" << 3 << 12.0 << 0 << 0;
        QTest::newRow("= completes") << "2 + 3 =" << 1 << 2.0 << 1 << 0;
        // A division by zero sets rule back to 0, so a further "=" has nothing to repeat and the
        // error text stays.
        QTest::newRow("division by zero") << "9 ÷ 0 =" << 0 << 9.0 << 0 << 0;
        QTest::newRow("平方") << "5 × 3 平方" << 5 << 9.0 << 1 << 0;
        QTest::newRow("方根") << "5 + 16 方根" << 6 << 4.0 << 1 << 0;
        // A root that fails still puts its own 6 in place of the pending operation.
        QTest::newRow("方根 of a negative number") << "9 +/- 方根" << 6 << -9.0 << 1 << 1;
        QTest::newRow("= after 平方") << "3 平方 =" << 5 << 9.0 << 1 << 0;
        // rule stays 1, so the addition still waits after 1/x; 平方 and 方根 overwrite it.
        QTest::newRow("1/x") << "5 + 4 1/x" << 1 << 5.0 << 0 << 0;
        QTest::newRow("1/x of zero") << "5 + 0 1/x" << 1 << 5.0 << 0 << 0;
        QTest::newRow("C") << "5 + 3 C" << 1 << 5.0 << 0 << 0;
        // 清除 sets rule to 0, where C in the row above leaves it at 1.
        QTest::newRow("清除") << "5 +/- + 3 清除" << 0 << -5.0 << 0 << 0;
        QTest::newRow("sign") << "5 +/-" << 0 << 0.0 << 0 << 1;
        QTest::newRow("sign on a result") << "2 + 3 = +/-" << 1 << 2.0 << 0 << 1;
        QTest::newRow("zero after a result") << "2 + 3 = 0" << 1 << 2.0 << 1 << 0;
        QTest::newRow("point after a result") << "2 + 3 = ." << 1 << 2.0 << 1 << 0;
        QTest::newRow("← after a result") << "2 + 3 = ←" << 1 << 2.0 << 1 << 0;
    }
    void stateAfterKeys()
    {
        QFETCH(QString, keys);
        QFETCH(int, rule);
        QFETCH(double, m);
        QFETCH(int, nn);
        QFETCH(int, lick);
        CalculatorEngine engine;
        // A new engine on a state of its own starts at the display "0", so the rows need no start
        // text.
        type(engine, keys);
        QCOMPARE(engine.state().rule, rule);
        QCOMPARE(engine.state().m, m);
        QCOMPARE(engine.state().nn, nn);
        QCOMPARE(engine.state().lick, lick);
    }

    // Engines on one shared state share the pending operation, each with its own display.
    void sharedState()
    {
        // Declared before the engines, which work on this very object, so it must outlive them.
        CalculatorEngine::State state;
        CalculatorEngine first(state);
        type(first, QStringLiteral("7 +"));
        CalculatorEngine second(state);
        QCOMPARE(second.display(), QStringLiteral("0"));
        // The 7 can only come from the shared state, because the second engine started with its
        // own display at "0": 7 + 2 = 9.
        type(second, QStringLiteral("2 ="));
        QCOMPARE(second.display(), QStringLiteral("9"));
        QCOMPARE(state.nn, 1);
    }

    void readings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<double>("value");
        QTest::newRow("integer") << "12" << true << 12.0;
        QTest::newRow("negative") << "-5" << true << -5.0;
        QTest::newRow("fraction") << "0.25" << true << 0.25;
        QTest::newRow("trailing point") << "5." << true << 5.0;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("lone point") << "." << false << 0.0;
        QTest::newRow("lone minus") << "-" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("Error!") << "Error!" << false << 0.0;
        QTest::newRow("错误!") << "错误!" << false << 0.0;
        // Here the two readings part: the text does not count as a number to type on, yet it has a
        // value. That is why a digit replaces such a result while 1/x can still calculate with it.
        QTest::newRow("exponent form") << "1e+20" << false << 1e20;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        QTest::newRow("blank inside") << "1 2" << false << 0.0;
    }
    void readings()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(double, value);
        QCOMPARE(CalculatorEngine::isNumber(text), number);
        // QCOMPARE allows doubles a small relative difference, so the values need not match to the
        // last bit.
        QCOMPARE(CalculatorEngine::numericValue(text), value);
    }

    // The window: 25 keys with their names and texts, the display at "0", the clock hidden.
    void windowOpens()
    {
        Calculator c;
        const QStringList texts = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                   QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                                   QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("+/-"), QStringLiteral("."),
                                   QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("×"), QStringLiteral("÷"),
                                   QStringLiteral("←"), QStringLiteral("="), QStringLiteral("C"), QStringLiteral("清除"),
                                   QStringLiteral("1/x"), QStringLiteral("方根"), QStringLiteral("平方"),
                                   QStringLiteral("时间"), QStringLiteral("关于")};
        // The list is in the order of the button names, which count from 1: index 17 is "=",
        // cb_18, and index 23 is 时间, cb_24.
        for (int k = 0; k < texts.size(); ++k) {
            uo_commandbutton *button = c.key(QStringLiteral("cb_%1").arg(k + 1));
            QVERIFY(button);
            QCOMPARE(button->text(), texts.at(k));
        }
        QCOMPARE(c.window->objectName(), QString::fromLatin1(names::w_computer));
        QCOMPARE(c.window->windowTitle(), QStringLiteral("岚舟酒店计算器"));
        QVERIFY(c.window->isWindow());
        QCOMPARE(c.display()->text(), QStringLiteral("0"));
        QVERIFY(c.calculatorShown());
        // The application has a focus widget only while one of its windows is active, so the check
        // below has to wait for that.
        QVERIFY(QTest::qWaitForWindowActive(c.window));
        QCOMPARE(QApplication::focusWidget(), c.key(QStringLiteral("cb_18")));
        // Enter at once acts as "=".
        c.click(QStringLiteral("7 + 2"));
        // Sent to whichever widget has the focus after the clicks. Return has to mean "=" there
        // and not press that key again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(c.display()->text(), QStringLiteral("9"));
    }

    // The menu opens the calculator by its name.
    void registeredByName()
    {
        // A window can be opened by name only once it is registered. This test works without the
        // Calculator fixture, so it also resets the shared state and closes the window by itself.
        registerAllWindows();
        QVERIFY(windows::isAvailable(names::w_computer));
        w_computer::resetState();
        QPointer<SheetWindow> window = windows::openByName(names::w_computer);
        // The cast gives null for a window of another class as well as for no window, so one check
        // covers both.
        QVERIFY(qobject_cast<w_computer *>(window.data()));
        QVERIFY(window->isWindow());
        window->close();
    }

    // The clock key swaps display and clock line; the pending operation survives it.
    void clockMode_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("clock");
        QTest::newRow("on and off keeps the pending addition") << "7 + 时间 时间 2 =" << "9" << false;
        // Turning the clock on sets the hidden display to "0", and turning it off does not bring
        // the 12 back.
        QTest::newRow("on and off loses a number being typed") << "1 2 时间 时间" << "0" << false;
        QTest::newRow("clock on") << "1 2 时间" << "0" << true;
        QTest::newRow("operator keeps the clock") << "7 时间 +" << "0" << true;
        // The 2 was lost to the clock, so "=" adds the hidden 0: 7 + 0 = 7.
        QTest::newRow("= keeps the clock") << "7 + 2 时间 =" << "7" << true;
        QTest::newRow("digit leaves the clock") << "时间 6" << "6" << false;
        QTest::newRow("zero leaves the clock") << "时间 0" << "0" << false;
        QTest::newRow("C leaves the clock") << "时间 C" << "0" << false;
        QTest::newRow("清除 leaves the clock") << "时间 清除" << "0" << false;
        QTest::newRow("point keeps the clock") << "时间 ." << "0." << true;
        // The point has already gone into the hidden display as "0.", and the 5 both extends it
        // and brings it back into view.
        QTest::newRow("point, then digit") << "时间 . 5" << "0.5" << false;
        QTest::newRow("sign keeps the clock") << "5 时间 +/-" << "0" << true;
    }
    void clockMode()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(bool, clock);
        Calculator c;
        c.click(keys);
        QCOMPARE(c.display()->text(), shown);
        QCOMPARE(c.clockShown(), clock);
        // Compared as well as clockShown, since a half-switched window would make both of them
        // false.
        QCOMPARE(c.calculatorShown(), !clock);
    }

    // With the clock shown, "+" stores the hidden display; C then shows the display "0".
    void operatorWhileClockShown()
    {
        Calculator c;
        c.click(QStringLiteral("5 时间 +"));
        QCOMPARE(w_computer::sharedState().rule, 1);
        // The 5 typed before the clock key is gone by now: the hidden display is "0", and that is
        // what "+" takes.
        QCOMPARE(w_computer::sharedState().m, 0.0);
        c.click(QStringLiteral("C"));
        QVERIFY(c.calculatorShown());
        QCOMPARE(c.display()->text(), QStringLiteral("0"));
    }

    // The clock line shows the PC's clock and is renewed every second.
    void clockLine()
    {
        // Month and day are written without a leading zero and the hours with one, and two blanks
        // separate date and time.
        QCOMPARE(w_computer::clockText(at(QStringLiteral("2026-03-07 09:05:31"))),
                 QStringLiteral("2026年3月7日  09:05:31"));
        QCOMPARE(w_computer::clockText(at(QStringLiteral("2026-12-25 23:59:09"))),
                 QStringLiteral("2026年12月25日  23:59:09"));
        // Set before the window opens, so that the first clock text is already the fixed time.
        // Being declared first, it also outlives the window.
        FakePcClock pc(at(QStringLiteral("2026-03-07 09:05:31")));
        Calculator c;
        c.click(QStringLiteral("时间"));
        QCOMPARE(c.clock()->text(), QStringLiteral("2026年3月7日  09:05:31"));
        pc.set(at(QStringLiteral("2026-03-07 09:05:32")));
        // The time is fixed but the window's timer is real, so the comparison is tried again until
        // a tick has renewed the line.
        QTRY_COMPARE(c.clock()->text(), QStringLiteral("2026年3月7日  09:05:32"));
    }

    // The state belongs to the program: it survives closing; the display starts at "0".
    void stateSurvivesReopening()
    {
        Calculator c;
        c.click(QStringLiteral("7 +"));
        // The new window starts at "0", so the 7 in the sum below can only come from the shared
        // state.
        c.reopen();
        QCOMPARE(c.display()->text(), QStringLiteral("0"));
        QVERIFY(c.calculatorShown());
        c.click(QStringLiteral("2 ="));
        QCOMPARE(c.display()->text(), QStringLiteral("9"));
    }

    // The keyboard presses keys; modifiers make no difference except for the keypad's own keys.
    void keyboard_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("then");  // clicked after the key
        QTest::addColumn<QString>("shown");
        // Key and modifiers are passed as plain ints and turned back into the Qt types when the
        // key is sent.
        const int none = Qt::NoModifier;
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("main 5") << "" << int(Qt::Key_5) << none << "5" << "" << "5";
        QTest::newRow("keypad 5") << "" << int(Qt::Key_5) << keypad << "5" << "" << "5";
        QTest::newRow("shift 8") << "" << int(Qt::Key_8) << int(Qt::ShiftModifier) << "8" << "" << "8";
        QTest::newRow("ctrl 3") << "" << int(Qt::Key_3) << int(Qt::ControlModifier) << "3" << "" << "3";
        QTest::newRow("main 0") << "5" << int(Qt::Key_0) << none << "50" << "" << "50";
        QTest::newRow("keypad point") << "5" << int(Qt::Key_Period) << keypad << "5." << "" << "5.";
        // The point and the operators count only with the keypad modifier, while the digits are
        // taken from either place.
        QTest::newRow("main point ignored") << "5" << int(Qt::Key_Period) << none << "5" << "" << "5";
        // "+" stores the 9 and sets the display to "0"; the clicked "3 =" then shows that the
        // operation was taken, 9 + 3 = 12.
        QTest::newRow("keypad plus") << "9" << int(Qt::Key_Plus) << keypad << "0" << "3 =" << "12";
        QTest::newRow("main plus ignored") << "9" << int(Qt::Key_Plus) << none << "9" << "" << "9";
        QTest::newRow("keypad minus") << "9" << int(Qt::Key_Minus) << keypad << "0" << "3 =" << "6";
        QTest::newRow("main minus ignored") << "9" << int(Qt::Key_Minus) << none << "9" << "" << "9";
        QTest::newRow("keypad multiply") << "9" << int(Qt::Key_Asterisk) << keypad << "0" << "3 =" << "27";
        QTest::newRow("keypad divide") << "9" << int(Qt::Key_Slash) << keypad << "0" << "3 =" << "3";
        QTest::newRow("backspace") << "12" << int(Qt::Key_Backspace) << none << "1" << "" << "1";
        QTest::newRow("enter") << "9 + 3" << int(Qt::Key_Return) << none << "12" << "" << "12";
        QTest::newRow("keypad enter") << "9 + 3" << int(Qt::Key_Enter) << keypad << "12" << "" << "12";
        // Esc is 清除: the pending operation is dropped.
        QTest::newRow("esc") << "9 + 3" << int(Qt::Key_Escape) << none << "0" << "4 =" << "4";
        QTest::newRow("other key ignored") << "9" << int(Qt::Key_A) << none << "9" << "" << "9";
    }
    void keyboard()
    {
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, after);
        QFETCH(QString, then);
        QFETCH(QString, shown);
        Calculator c;
        c.click(before);
        // Sent to the window and not to a button, so the window's own key handling is what is
        // tested.
        QTest::keyClick(c.window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(c.display()->text(), after);
        c.click(then);
        QCOMPARE(c.display()->text(), shown);
        // A key, even an ignored one, must not bring up a message box.
        QCOMPARE(c.recorder.count(), 0);
    }

    // Shift makes no difference to the digit row either: a shifted digit arrives as its symbol
    // ("*" for Shift+8) and is told by the platform's own code of the key pressed.
    void shiftedDigitRow_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("digit");  // of the key pressed
        QTest::addColumn<QString>("shown");
        // The key code and the text are those of the symbol. Read by these alone, Shift+8 would be
        // "*" and not the digit 8.
        QTest::newRow("shift 8") << "" << int(Qt::Key_Asterisk) << "*" << 8 << "8";
        QTest::newRow("shift 1") << "" << int(Qt::Key_Exclam) << "!" << 1 << "1";
        QTest::newRow("shift 0") << "5" << int(Qt::Key_ParenRight) << ")" << 0 << "50";
    }
    void shiftedDigitRow()
    {
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, digit);
        QFETCH(QString, shown);
        Calculator c;
        c.click(before);
#if defined(Q_OS_WIN)
        // For the digit 8 the virtual key is 0x38 on Windows, and elsewhere the scan code is 9 + 8
        // = 17. The 0 needs a case of its own because it lies to the right of the 9 on the row.
        // The code that the platform doesn't use stays 0.
        const quint32 scanCode = 0, virtualKey = quint32(0x30 + digit);
#else
        // The X and Wayland key codes of the digit row: 10 to 18 for 1 to 9, 19 for 0.
        const quint32 scanCode = quint32(digit == 0 ? 19 : 9 + digit), virtualKey = 0;
#endif
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            // Built by hand because QTest::keyClick has no way to pass the platform's key codes.
            QKeyEvent event(type, key, Qt::ShiftModifier, scanCode, virtualKey, 0, text);
            // sendEvent returns after the event has been handled, so an event on the stack will do
            // and the display can be compared right after the loop.
            QApplication::sendEvent(c.window, &event);
        }
        QCOMPARE(c.display()->text(), shown);
        QCOMPARE(c.recorder.count(), 0);
    }

    // With the focus in the display the keys are the display's own; Enter still means "=".
    void keysInTheDisplay()
    {
        Calculator c;
        // setFocus takes effect only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(c.window));
        c.click(QStringLiteral("7 +"));
        c.display()->setFocus();
        // With the "0" selected the typed digits replace it; otherwise they would be added to it.
        c.display()->selectAll();
        QTest::keyClicks(c.display(), QStringLiteral("25"));
        QCOMPARE(c.display()->text(), QStringLiteral("25"));
        QTest::keyClick(c.display(), Qt::Key_Escape);
        // Esc in the display is not 清除: the addition is still pending, and Enter below gives 7 +
        // 25 = 32.
        QCOMPARE(w_computer::sharedState().rule, 1);
        QTest::keyClick(c.display(), Qt::Key_Return);
        QCOMPARE(c.display()->text(), QStringLiteral("32"));
    }

    // F1 and the "关于" key show the about box and change nothing else.
    void about()
    {
        Calculator c;
        c.click(QStringLiteral("5 +"));
        QTest::keyClick(c.window, Qt::Key_F1);
        c.click(QStringLiteral("关于"));
        // One box from F1 and one from the 关于 key; the loop below holds both to the same title,
        // text, icon and button.
        QCOMPARE(c.recorder.count(), 2);
        for (const msg::Box &box : c.recorder.boxes()) {
            QCOMPARE(box.title, QStringLiteral("关于"));
            QCOMPARE(box.text, QStringLiteral("    本计算器为岚舟酒店管理系统附件。\n可进行加减乘除平方等运算，支持键\n盘操作，并且具有时间功能。"));
            QCOMPARE(box.icon, msg::Icon::Information);
            QCOMPARE(box.buttons, msg::Buttons::OK);
        }
        // The addition begun before the boxes is still pending and the display is still the "0"
        // that "+" left.
        QCOMPARE(w_computer::sharedState().rule, 1);
        QCOMPARE(c.display()->text(), QStringLiteral("0"));
    }
};

QTEST_MAIN(CalculatorTest)
#include "tst_calculator.moc"
