/*
 * Turns typed text, database values and ratios into whole cents held in 64-bit integers, and cents
 * back into text. Text goes through parsePlain() first and reaches the regular expression only
 * when it holds something else, such as thousands commas. Results finer than a cent are rounded
 * half away from zero, while split() truncates and puts the rest in its last part. Unreadable text
 * yields no value, and the callers choose whether that becomes zero.
 */
#include "platform/money.h"

#include "platform/text.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace {

// The remainder takes the numerator's sign, so its size is doubled and compared with the
// denominator: -250 / 100 gives -2 and remainder -50, 100 >= 100, hence -3. The direction of the
// step comes from the numerator because the quotient may be 0, as for -50 / 100. The denominator
// must not be 0.
qint64 roundedDivision(qint64 numerator, qint64 denominator)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const qint64 quotient = numerator / denominator;
    const qint64 remainder = numerator % denominator;
    if (2 * (remainder < 0 ? -remainder : remainder) >= denominator)
        return quotient + (numerator < 0 ? -1 : 1);
    return quotient;
}

// Plain "[+-]digits[.digits]" (ASCII digits, no thousands commas) read by hand, as the pattern
// below reads it: lists read thousands of decimals as such text. Nothing for any other form.
// `Text` is a QString or a QLatin1String (a double's text, read without making a QString).
template <typename Text>
std::optional<std::optional<Money>> parsePlain(const Text &text)
{
    const qsizetype n = text.size();
    const auto at = [&text](qsizetype i) { return char16_t(text.at(i).unicode()); };
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (at(i) == u'+' || at(i) == u'-')) {
        negative = at(i) == u'-';
        ++i;
    }
    qint64 whole = 0;
    qsizetype wholeDigits = 0;
    for (; i < n && at(i) >= u'0' && at(i) <= u'9'; ++i, ++wholeDigits) {
        // Digits past the fifteenth are counted but not added, so a long run cannot overflow; the
        // count refuses it further down.
        if (wholeDigits < 15)
            whole = whole * 10 + (at(i) - u'0');
    }
    qint64 thousandths = 0;
    qsizetype fractionDigits = 0;
    if (i < n && at(i) == u'.') {
        for (++i; i < n && at(i) >= u'0' && at(i) <= u'9'; ++i, ++fractionDigits) {
            // Three places settle the rounding, since half away from zero depends only on the
            // third: 1.0049 reads as 004 and stays 1.00, 1.005 becomes 1.01.
            if (fractionDigits < 3)
                thousandths = thousandths * 10 + (at(i) - u'0');
        }
    }
    // The outer empty value means another form, such as "1,234" stopping at the comma, and sends
    // parse() on to its pattern; the inner empty values below mean plain text that is no amount,
    // such as "-" or ".".
    if (i != n)
        return std::nullopt;
    if (wholeDigits == 0 && fractionDigits == 0)
        return std::optional<Money>();
    if (wholeDigits > 15)
        return std::optional<Money>();
    for (qsizetype d = fractionDigits; d < 3; ++d)
        thousandths *= 10;
    qint64 cents = whole * 100 + thousandths / 10;
    if (thousandths % 10 >= 5)
        cents += 1;
    return std::optional<Money>(Money::fromCents(negative ? -cents : cents));
}

} // namespace

std::optional<Money> Money::parse(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^([+-]?)(\d{1,3}(?:,\d{3})+|\d+)?(?:\.(\d*))?$)"));
    const QString trimmed = text.trimmed();
    if (const auto plain = parsePlain(trimmed))
        return *plain;
    const auto match = pattern.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    QString whole = match.captured(2);
    const QString fraction = match.captured(3);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    whole.remove(QLatin1Char(','));
    if (whole.size() > 15)
        return std::nullopt;
    qint64 cents = whole.isEmpty() ? 0 : whole.toLongLong() * 100;
    if (!fraction.isEmpty()) {
        const QString padded = (fraction + QStringLiteral("000")).left(3);
        qint64 thousandths = padded.toLongLong();
        cents += thousandths / 10;
        if (thousandths % 10 >= 5)
            cents += 1;
    }
    if (match.captured(1) == QLatin1String("-"))
        cents = -cents;
    return Money(cents);
}

std::optional<Decimal> Decimal::parse(const QString &typed, int mostWholeDigits, int mostPlaces)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]*)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch match = pattern.match(text::trimSpaces(typed));
    if (!match.hasMatch())
        return std::nullopt;
    const QString whole = match.captured(1);
    const QString places = match.captured(2);
    // 18 digits in all still fit 64 bits.
    if ((whole.isEmpty() && places.isEmpty()) || whole.size() > mostWholeDigits || places.size() > mostPlaces
        || whole.size() + places.size() > 18)
        return std::nullopt;
    Decimal d;
    // The point is dropped and each place multiplies the denominator by ten: "1.125" gives
    // 1125/1000 and ".5" gives 5/10, not reduced.
    d.numerator = (whole + places).toLongLong();
    for (qsizetype i = 0; i < places.size(); ++i)
        d.denominator *= 10;
    return d;
}

Money Money::parseOrZero(const QString &text)
{
    return parse(text).value_or(Money());
}

QString Money::beyondColumnText()
{
    return QStringLiteral("金额超出允许的范围,不能超过%1!").arg(fromCents(kColumnMaxCents).toFormatted());
}

std::optional<Money> Money::entered(const QString &text, QString *refusal)
{
    if (refusal)
        refusal->clear();
    const std::optional<Money> amount = parse(text);
    if (amount && !amount->fitsColumn()) {
        if (refusal)
            *refusal = beyondColumnText();
        return std::nullopt;
    }
    return amount;
}

Money Money::fromVariant(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return Money();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Money(value.toLongLong() * 100);
    case QMetaType::Double:
    case QMetaType::Float: {
        // Through six places of decimal text, so that a stored 300.005 (a four-place column read
        // back as a double just below it) rounds as the server's own decimal text does. Written
        // by to_chars, exact as QString::number is and without its cost: lists read thousands.
        char text[400];
        const auto written = std::to_chars(text, text + sizeof text, value.toDouble(), std::chars_format::fixed, 6);
        if (written.ec != std::errc())
            return Money();
        // to_chars writes the plain form: read in place, as parse() reads the same text.
        const QLatin1String plain(text, written.ptr - text);
        // 300.005 arrives as "300.005000" and gives 300.01. Infinity and NaN are written as
        // letters, which neither reader takes, so they end as zero.
        if (const auto read = parsePlain(plain))
            return read->value_or(Money());
        return parseOrZero(QString(plain));
    }
    default:
        if (value.canConvert<Money>() && value.typeId() == qMetaTypeId<Money>())
            return value.value<Money>();
        return parseOrZero(value.toString());
    }
}

QString Money::toShortText() const
{
    QString text = toPlain();
    // The point ends this loop, so zeros of the whole part stay: "800.00" becomes "800." and then
    // "800".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString Money::toPlain() const
{
    // The sign is written apart, because -5 / 100 is 0 and -0.05 would lose its minus.
    const qint64 magnitude = m_cents < 0 ? -m_cents : m_cents;
    return QStringLiteral("%1%2.%3")
        .arg(m_cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString Money::toFormatted() const
{
    const qint64 magnitude = m_cents < 0 ? -m_cents : m_cents;
    QString whole = QString::number(magnitude / 100);
    // Commas go in from the right, so positions still to come stay valid: 1234567 becomes 1234,567
    // and then 1,234,567.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    return QStringLiteral("%1%2.%3")
        .arg(m_cents < 0 ? QStringLiteral("-") : QString(), whole)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

// A cent is 100 ten-thousandths, so one division by 100 × divisor does both steps with a single
// rounding: 12345 over 2 is 12345 / 200, 61 remainder 145, hence 62 cents.
Money Money::fromTenThousandths(qint64 tenThousandths, qint64 divisor)
{
    Q_ASSERT(divisor != 0);
    return Money(roundedDivision(tenThousandths, 100 * divisor));
}

Money Money::times(qint64 numerator, qint64 denominator) const
{
    Q_ASSERT(denominator != 0);
    return Money(roundedDivision(m_cents * numerator, denominator));
}

std::optional<Money> Money::times(const Decimal &factor) const
{
    __extension__ typedef __int128 Wide;  // cents × numerator needs more than 64 bits
    const Wide product = Wide(m_cents) * factor.numerator;
    const Wide denominator = factor.denominator;
    Wide cents = product / denominator;
    const Wide remainder = product % denominator;
    if (2 * (remainder < 0 ? -remainder : remainder) >= denominator)
        cents += product < 0 ? -1 : 1;
    // Tested while still wide, because narrowing to 64 bits first could bring a huge product back
    // into range.
    if (cents < -kColumnMaxCents || cents > kColumnMaxCents)
        return std::nullopt;
    return Money(qint64(cents));
}

QList<Money> Money::split(int parts) const
{
    QList<Money> result;
    if (parts < 1)
        return result;
    // Division truncates toward zero, so the last part is never smaller in size than the others:
    // 100 cents in 3 give 33, 33, 34, and -100 give -33, -33, -34.
    const qint64 share = m_cents / parts;
    for (int i = 0; i < parts - 1; ++i)
        result.append(Money(share));
    result.append(Money(m_cents - share * (parts - 1)));
    return result;
}
