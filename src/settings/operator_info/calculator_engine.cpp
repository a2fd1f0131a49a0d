/*
 * Turns calculator key presses into changes of a display text. press() is the way in: it passes
 * the key to one handler, which reads the number out of m_display with numericValue() and writes
 * results back with numberText(). The first operand and the pending operation live in State, which
 * several engines may share, while the display text and m_zeroTyped belong to the single engine. A
 * caller that keeps the text elsewhere has to hand it over with setDisplay() before press() and
 * fetch it with display() afterwards.
 */
#include "settings/operator_info/calculator_engine.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <cstdlib>
#include <utility>

const QString CalculatorEngine::kError = QStringLiteral("Error!");
const QString CalculatorEngine::kDivideError = QStringLiteral("错误!");

namespace {

// Accepts a number still being typed, such as "5", "5.", ".5" or "-0.25". An empty text, a lone
// "." or "-" and a leading "+" do not match.
const QRegularExpression &plainPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^-?(\d+\.?\d*|\.\d+)$)"));
    return pattern;
}

// The same digits followed by a complete exponent: "1e+20" matches, "1e" does not.
const QRegularExpression &exponentPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^-?(\d+\.?\d*|\.\d+)[eE][+-]?\d+$)"));
    return pattern;
}

} // namespace

// m_state points into the object itself here. A member-wise copy would still point at the source's
// m_own, which is why the class forbids copying.
CalculatorEngine::CalculatorEngine() : m_state(&m_own) {}

// Keeps only a pointer, so the shared state must outlive the engine.
CalculatorEngine::CalculatorEngine(State &shared) : m_state(&shared) {}

std::optional<CalculatorEngine::Key> CalculatorEngine::keyForText(const QString &text)
{
    static const QHash<QString, Key> keys = {
        {QStringLiteral("1"), Key::Digit1},  {QStringLiteral("2"), Key::Digit2},
        {QStringLiteral("3"), Key::Digit3},  {QStringLiteral("4"), Key::Digit4},
        {QStringLiteral("5"), Key::Digit5},  {QStringLiteral("6"), Key::Digit6},
        {QStringLiteral("7"), Key::Digit7},  {QStringLiteral("8"), Key::Digit8},
        {QStringLiteral("9"), Key::Digit9},  {QStringLiteral("0"), Key::Zero},
        {QStringLiteral("+/-"), Key::Sign},  {QStringLiteral("."), Key::Point},
        {QStringLiteral("+"), Key::Plus},    {QStringLiteral("-"), Key::Minus},
        {QStringLiteral("×"), Key::Times},   {QStringLiteral("÷"), Key::Divide},
        {QStringLiteral("="), Key::Equals},  {QStringLiteral("平方"), Key::Square},
        {QStringLiteral("方根"), Key::Root}, {QStringLiteral("1/x"), Key::Reciprocal},
        {QStringLiteral("←"), Key::Back},    {QStringLiteral("C"), Key::Clear},
        {QStringLiteral("清除"), Key::ClearAll},
    };
    // The text must match exactly: "×" is a key, "*" is not. An unknown caption gives nullopt.
    const auto it = keys.constFind(text);
    if (it == keys.constEnd())
        return std::nullopt;
    return *it;
}

bool CalculatorEngine::isNumber(const QString &text)
{
    return plainPattern().match(text).hasMatch();
}

bool CalculatorEngine::isExponentForm(const QString &text)
{
    return exponentPattern().match(text).hasMatch();
}

bool CalculatorEngine::isErrorText(const QString &text)
{
    return text == kError || text == kDivideError;
}

double CalculatorEngine::numericValue(const QString &text)
{
    // Error texts, an empty display and a lone "-" all count as 0, so an operator key pressed on
    // "Error!" stores 0 as the first operand.
    if (!isNumber(text) && !isExponentForm(text))
        return 0;
    // A number too large for a double reads as infinite; a result computed from it shows "Error!".
    return std::strtod(text.toLatin1().constData(), nullptr);
}

QString CalculatorEngine::numberText(double value)
{
    // Catches infinity and NaN alike; 1e300 × 1e300, for example, overflows to infinity.
    if (!std::isfinite(value))
        return kError;
    if (value == 0)
        return QStringLiteral("0");  // also for -0
    // Fifteen digits hide binary rounding: 0.1 + 0.2 is written as "0.3".
    return QString::number(value, 'g', 15);
}

void CalculatorEngine::press(Key key)
{
    // A typed zero lasts until the next key; the sign key leaves a zero as it is.
    const bool zeroTyped = std::exchange(m_zeroTyped, false);
    switch (key) {
    case Key::Digit1:
    case Key::Digit2:
    case Key::Digit3:
    case Key::Digit4:
    case Key::Digit5:
    case Key::Digit6:
    case Key::Digit7:
    case Key::Digit8:
    case Key::Digit9:
        // Relies on Digit1 to Digit9 standing in sequence in the enum: Digit7 lies 6 after Digit1
        // and gives 7.
        digit(int(key) - int(Key::Digit1) + 1);
        break;
    case Key::Zero: zero(); break;
    case Key::Sign:
        sign();
        m_zeroTyped = zeroTyped;
        break;
    case Key::Point: point(); break;
    case Key::Plus: operatorKey(1); break;
    case Key::Minus: operatorKey(2); break;
    case Key::Times: operatorKey(3); break;
    case Key::Divide: operatorKey(4); break;
    case Key::Equals: equals(zeroTyped); break;
    case Key::Square: square(); break;
    case Key::Root: root(); break;
    case Key::Reciprocal: reciprocal(); break;
    case Key::Back: backspace(); break;
    case Key::Clear: clear(); break;
    case Key::ClearAll: clearAll(); break;
    }
}

void CalculatorEngine::digit(int d)
{
    const QString typed = QString::number(d);
    State &s = *m_state;
    // With nn at 1 the display holds a finished result, so the digit starts a new number instead
    // of extending it.
    if (s.nn == 1) {
        m_display = typed;
        s.nn = 0;
    } else if (numericValue(m_display) == 0 && m_display.size() == 1) {
        // Only a one-character zero is replaced. "0." has two characters and falls through to the
        // next branch, so typing 5 gives "0.5".
        m_display = typed;
    } else if (isNumber(m_display)) {
        m_display += typed;
    } else {
        // Error texts and exponent forms cannot be extended, so the digit takes their place.
        m_display = typed;
    }
}

void CalculatorEngine::zero()
{
    // Never a leading zero; after a result the display restarts at "0" and nn stays 1.
    if (m_display.isEmpty() || isErrorText(m_display) || isExponentForm(m_display) || m_state->nn == 1)
        m_display = QStringLiteral("0");
    // A bare "0" stays as it is, while "0." becomes "0.0" and "5" becomes "50".
    if (numericValue(m_display) != 0 || m_display.size() > 1)
        m_display += QLatin1Char('0');
    // Lets equals() tell "5 × 0 =", which gives 0, from "5 × =", which gives 25.
    m_zeroTyped = m_display == QLatin1String("0");
}

void CalculatorEngine::point()
{
    if (!m_display.contains(QLatin1Char('.')) && !isErrorText(m_display) && !isExponentForm(m_display))
        m_display += QLatin1Char('.');
}

void CalculatorEngine::sign()
{
    // The sign is read from the display itself, so a "-" left from an earlier number or a
    // negative result is never mistaken for this key's own.
    State &s = *m_state;
    // Also covers error texts and "0.", since they read as 0.
    if (numericValue(m_display) == 0)
        return;
    // Changing the sign of a result turns it into a number being typed: result 8, then "+/-" and
    // 5, shows "-85".
    if (s.nn == 1) {
        s.nn = 0;
        s.lick = 0;
    }
    if (m_display.startsWith(QLatin1Char('-'))) {
        m_display.remove(0, 1);
        s.lick = 0;
    } else {
        m_display.prepend(QLatin1Char('-'));
        s.lick = 1;
    }
}

// Replaces a pending operation without working it out: "2 + 3 × 4 =" stores 2, then 3, and ends at
// 12.
void CalculatorEngine::operatorKey(int rule)
{
    State &s = *m_state;
    s.rule = rule;
    s.nn = 0;
    s.m = numericValue(m_display);
    m_display = QStringLiteral("0");
}

// s.m is left alone, so a repeated "=" uses the same first operand: "5 - 3 =" shows 2, and the
// next "=" computes 5 - 2 = 3. After "平方" or "方根" the display stays unchanged.
void CalculatorEngine::equals(bool zeroTyped)
{
    State &s = *m_state;
    const double x = numericValue(m_display);
    switch (s.rule) {
    case 1:
        m_display = numberText(s.m + x);
        break;
    case 2:
        m_display = numberText(s.m - x);
        break;
    case 3:
        // With nothing typed after "×" the display's "0" stands for the first operand again;
        // a zero typed multiplies by zero.
        if ((m_display == QLatin1String("0") || m_display.isEmpty()) && !zeroTyped)
            m_display = numberText(s.m * s.m);
        else
            m_display = numberText(s.m * x);
        break;
    case 4:
        if (x == 0) {
            m_display = kDivideError;
            // Dropping the operation keeps nn from being set below. The next digit still starts
            // afresh, because the error text is not a number.
            s.rule = 0;
        } else {
            m_display = numberText(s.m / x);
        }
        break;
    default:
        break;
    }
    if (s.rule > 0)
        s.nn = 1;
}

void CalculatorEngine::square()
{
    State &s = *m_state;
    // Overwrites a pending operation; with rule 5 a following "=" finds nothing to compute.
    s.rule = 5;
    s.m = numericValue(m_display);
    m_display = numberText(s.m * s.m);
    // Read back from the text, so m holds the value as shown, rounded to 15 digits, or 0 after an
    // overflow.
    s.m = numericValue(m_display);
    s.nn = 1;
}

void CalculatorEngine::root()
{
    State &s = *m_state;
    s.m = numericValue(m_display);
    s.rule = 6;
    if (s.m < 0) {
        m_display = kError;
    } else {
        m_display = numberText(std::sqrt(s.m)).left(30);
        s.m = numericValue(m_display);
    }
    s.nn = 1;
}

void CalculatorEngine::reciprocal()
{
    // Works on the display alone: a pending operation keeps its first operand.
    const double x = numericValue(m_display);
    if (x == 0)
        m_display = kError;
    else
        m_display = numberText(1 / x);
}

void CalculatorEngine::backspace()
{
    if (m_display.size() > 1 && !isErrorText(m_display)) {
        // A character outside the basic plane takes two QChars. Both are removed together, so no
        // half of a pair stays behind.
        const bool pair = m_display.size() >= 2 && m_display.back().isLowSurrogate()
            && m_display.at(m_display.size() - 2).isHighSurrogate();
        // "-5" becomes "-", which reads as 0 and is replaced by the next digit.
        m_display.chop(pair ? 2 : 1);
    } else {
        m_display = QStringLiteral("0");
    }
}

// Clears the number but keeps the pending operation: "5 + 3 C 4 =" gives 9.
void CalculatorEngine::clear()
{
    m_display = QStringLiteral("0");
    m_state->nn = 0;
}

// m keeps its old value, which no longer matters: with rule 0 equals() does not read it, and an
// operator key sets it anew.
void CalculatorEngine::clearAll()
{
    clear();
    m_state->lick = 0;
    m_state->rule = 0;
}
