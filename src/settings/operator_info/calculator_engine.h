#pragma once

#include <QString>
#include <optional>

// The desk calculator without its window: the display text and the four state values the keys
// work on. There is one pending operation and no chaining: an operator key stores the display
// as first operand and shows "0"; "=" applies the pending operation to that operand and the
// display, and pressing it again applies it again to the new display ("5 × =" squares: the
// display's "0" then stands for the first operand, unless the zero key typed it). The display
// text is the only carrier of the current number; every key reads it back when it needs a value.
//
// Results are written with up to 15 significant digits, in exponent form ("1e+20",
// "3.33333333333333e-08") outside that range. Only the plain form (digits, an optional leading
// "-" and at most one ".") counts as a number being typed: the digit and zero keys start a new
// number on an exponent-form result and the point key leaves it alone, as on the error texts.
// A result outside the range of a double shows "Error!".
class CalculatorEngine {
public:
    enum class Key {
        Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
        Zero, Sign, Point,
        Plus, Minus, Times, Divide, Equals,
        Square, Root, Reciprocal,
        Back, Clear, ClearAll,
    };

    // The pending operation (`rule`): 0 none, 1 "+", 2 "-", 3 "×", 4 "÷", 5 after "平方",
    // 6 after "方根"; `m` the first operand; `nn` 1 while the display shows a finished result
    // (the next digit starts a new number); `lick` 1 while the sign key's "-" leads the display.
    struct State {
        int rule = 0;
        double m = 0;
        int nn = 0;
        int lick = 0;
    };

    static const QString kError;         // "Error!": 1/x of zero, root of a negative number
    static const QString kDivideError;   // "错误!": "=" dividing by zero

    // An engine with a state of its own, or one working on a state shared with others.
    CalculatorEngine();
    explicit CalculatorEngine(State &shared);
    CalculatorEngine(const CalculatorEngine &) = delete;
    CalculatorEngine &operator=(const CalculatorEngine &) = delete;

    const QString &display() const { return m_display; }
    void setDisplay(const QString &text) { m_display = text; }
    const State &state() const { return *m_state; }

    void press(Key key);

    // The key of a button text: "0" to "9", "+/-", ".", "+", "-", "×", "÷", "=", "平方", "方根",
    // "1/x", "←", "C", "清除".
    static std::optional<Key> keyForText(const QString &text);

    // Readings of a display text: its value (0 when it is not a number), whether it is a number
    // being typed, and the text a result is written as.
    static double numericValue(const QString &text);
    static bool isNumber(const QString &text);
    static QString numberText(double value);

private:
    void digit(int d);
    void zero();
    void point();
    void sign();
    void operatorKey(int rule);
    void equals(bool zeroTyped);  // zeroTyped: the display's "0" was typed with the zero key
    void square();
    void root();
    void reciprocal();
    void backspace();
    void clear();
    void clearAll();

    static bool isErrorText(const QString &text);
    static bool isExponentForm(const QString &text);

    State m_own;
    State *m_state;
    QString m_display = QStringLiteral("0");
    bool m_zeroTyped = false;  // the display's "0" was typed with the zero key
};
