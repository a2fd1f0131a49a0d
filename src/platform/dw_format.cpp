/*
 * Turns values into display text by a column's type and picture, and typed text back into values.
 * displayText() lets a code table decide first and otherwise calls formatValue(), which sends
 * dates through a translated Qt format and numbers through formatNumber(). Numbers get there as
 * scaled integers, so the digits are laid out without floating point. formatComputed() joins the
 * same path after deriving the type from the value, as computed fields declare none. parseTyped()
 * goes the other way and reads plain input, not pictures.
 */
#include "platform/dw_format.h"

#include "platform/dialect.h"

#include <QLocale>
#include <cmath>
#include <QRegularExpression>

namespace dw {
namespace {

// Formats the integer `cents`, which stands for the value times 10^scale. With 123456, scale 2 and
// "#,##0.00", the digits split into "1234" and "56" and the result is "1,234.56".
QString formatNumber(qint64 cents, int scale, const QString &picture)
{
    // picture: [prefix]digits[.decimals][suffix], digits of '#', '0' and ','
    static const QRegularExpression shape(QStringLiteral(R"(^([^#0,.]*)([#0,]*)(?:\.([#0]*))?(.*)$)"));
    const auto match = shape.match(picture);
    const QString prefix = match.captured(1);
    const QString integerPart = match.captured(2);
    const QString decimalPart = match.captured(3);
    const QString suffix = match.captured(4);
    const int decimals = int(decimalPart.size());
    const int minimumIntegerDigits = int(integerPart.count(QLatin1Char('0')));
    const bool grouped = integerPart.contains(QLatin1Char(','));

    // cents is the value times 10^scale; round it to `decimals` places, half away from zero.
    const bool negative = cents < 0;
    qint64 magnitude = negative ? -cents : cents;
    int places = scale;
    // A percent sign shows the value times 100.
    if (suffix.contains(QLatin1Char('%'))) {
        // Lowering the places by two multiplies by 100 without touching the digits: 1234 at scale
        // 4 (0.1234) reads as 12.34. When too few places exist the digits grow instead: 3 at scale
        // 0 becomes 300, shown as 300%.
        for (places -= 2; places < 0; ++places)
            magnitude *= 10;
    }
    while (places > decimals) {
        magnitude = (magnitude + 5) / 10;
        --places;
    }
    QString digits = QString::number(magnitude);
    while (places < decimals) {
        digits += QLatin1Char('0');
        ++places;
    }
    // Guarantees one digit before the fraction, so that the split below works for small values: 5
    // with two decimals becomes "005", then "0" and "05".
    while (digits.size() < decimals + 1)
        digits.prepend(QLatin1Char('0'));
    QString whole = digits.left(digits.size() - decimals);
    const QString fraction = digits.right(decimals);
    // Leading zeros go first and return only as far as the picture has '0' places: 0.05 is ".05"
    // under "#.00" and "0.05" under "0.00".
    whole.remove(QRegularExpression(QStringLiteral("^0+")));
    while (whole.size() < minimumIntegerDigits)
        whole.prepend(QLatin1Char('0'));
    if (grouped) {
        // Runs after the zero padding so that padded digits are grouped too. Going from the right
        // keeps the remaining positions valid, and stopping at 0 avoids a leading comma: "1234567"
        // gets commas at 4 and then 1.
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    }
    const bool isZero = magnitude == 0;
    QString result = prefix + whole + (decimals > 0 ? QLatin1Char('.') + fraction : QString()) + suffix;
    // The sign is dropped when rounding leaves nothing: -0.004 with two decimals is "0.00".
    // Otherwise it stands before the prefix.
    return negative && !isZero ? QLatin1Char('-') + result : result;
}

// Translates a picture into a QDateTime format, run by run of equal letters in any case. "yy-mm-dd
// hh:mm" has its first mm become the month MM and its second the minutes mm, because the second
// follows the hours.
QString qtDatePicture(const QString &picture)
{
    QString result;
    bool afterHours = false;
    QString literal;
    auto flushLiteral = [&] {
        if (!literal.isEmpty()) {
            // Quotes keep Qt from reading letters in the literal as format codes.
            result += QLatin1Char('\'') + literal + QLatin1Char('\'');
            literal.clear();
        }
    };
    for (qsizetype i = 0; i < picture.size();) {
        const QChar c = picture.at(i).toLower();
        qsizetype run = 1;
        while (i + run < picture.size() && picture.at(i + run).toLower() == c)
            ++run;
        QString token;
        if (c == QLatin1Char('y'))
            token = run >= 4 ? QStringLiteral("yyyy") : QStringLiteral("yy");
        else if (c == QLatin1Char('m'))
            token = afterHours ? QStringLiteral("mm") : (run >= 2 ? QStringLiteral("MM") : QStringLiteral("M"));
        else if (c == QLatin1Char('d'))
            token = run >= 2 ? QStringLiteral("dd") : QStringLiteral("d");
        else if (c == QLatin1Char('h'))
            token = run >= 2 ? QStringLiteral("HH") : QStringLiteral("H");
        else if (c == QLatin1Char('s'))
            token = run >= 2 ? QStringLiteral("ss") : QStringLiteral("s");
        if (token.isEmpty()) {
            literal += picture.mid(i, run);
        } else {
            flushLiteral();
            result += token;
            // Only a token changes this flag, so the ':' between hh and mm does not end the wait
            // for minutes.
            afterHours = c == QLatin1Char('h');
        }
        i += run;
    }
    flushLiteral();
    return result;
}

// A '#' or '0' marks a number picture even when letters occur in it, so "0.00 kg" or "0 pcs" is
// not taken for a date.
bool isDatePicture(const QString &format)
{
    static const QRegularExpression datey(QStringLiteral("[ymdhs]"), QRegularExpression::CaseInsensitiveOption);
    return format.contains(datey) && !format.contains(QLatin1Char('#')) && !format.contains(QLatin1Char('0'));
}

QString generalNumber(const QVariant &value, Type type)
{
    if (type == Type::Decimal)
        return Money::fromVariant(value).toPlain().remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    if (type == Type::Long)
        return QString::number(value.toLongLong());
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as 0.3.
    return QString::number(value.toDouble(), 'g', 15);
}

} // namespace

QString formatValue(const QVariant &value, Type type, const QString &format)
{
    if (value.isNull() || !value.isValid())
        return {};
    const QString picture = format.trimmed();
    const bool general = picture.isEmpty() || picture.compare(QLatin1String("[general]"), Qt::CaseInsensitive) == 0;

    if (type == Type::DateTime || type == Type::Date) {
        // Text that cannot be read as a date is shown as it stands rather than blanked.
        const QDateTime when = Dialect::toDateTime(value);
        if (!when.isValid())
            return value.toString();
        if (general)
            return when.toString(type == Type::Date ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (picture.compare(QLatin1String("[shortdate] [time]"), Qt::CaseInsensitive) == 0)
            return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // A column formats every cell with its picture: the last one is translated once.
        thread_local QString lastPicture;
        thread_local QString lastTranslated;
        // The cache starts empty, and an empty picture has already been handled as general, so the
        // unset translation is not used. Being thread_local, it needs no lock.
        if (picture != lastPicture) {
            lastTranslated = qtDatePicture(picture);
            lastPicture = picture;
        }
        return when.toString(lastTranslated);
    }
    // A date picture on a column that is not a date is ignored, and the value shows in its general
    // form.
    if (general || isDatePicture(picture))
        return type == Type::String ? value.toString() : generalNumber(value, type);
    // A text column with a number picture (an amount the query gives as text) shows its numbers
    // as the picture gives them.
    if (type == Type::String) {
        bool number = false;
        value.toString().trimmed().toDouble(&number);
        if (!number)
            return value.toString();
        // Only the local type changes; the text then goes through the Real case below, with four
        // decimals kept.
        type = Type::Real;
    }
    // Only the first section of a picture like "0.00;(0.00)" is used; negative values get a minus
    // sign from formatNumber().
    const QString positive = picture.section(QLatin1Char(';'), 0, 0);
    switch (type) {
    case Type::Decimal: return formatNumber(Money::fromVariant(value).cents(), 2, positive);
    case Type::Long: return formatNumber(value.toLongLong(), 0, positive);
    // Four decimals are fixed before the picture applies: 2.5 becomes 25000 at scale 4, and finer
    // digits are lost even if the picture asks for more.
    default: return formatNumber(std::llround(value.toDouble() * 10000.0), 4, positive);
    }
}

// Values of types not listed here count as text, which formatValue() still formats by a number
// picture when the text is a number.
QString formatComputed(const QVariant &value, const QString &format)
{
    Type type = Type::String;
    if (value.typeId() == qMetaTypeId<Money>())
        type = Type::Decimal;
    else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        type = Type::Long;
    else if (value.typeId() == QMetaType::Double)
        type = Type::Real;
    else if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        type = Type::DateTime;
    return formatValue(value, type, format);
}

QString displayText(const Column &column, const QVariant &value)
{
    // The table comes before the null check in formatValue(), so an entry for null can give empty
    // cells a text. The column's format is not applied to coded values.
    if (!column.codes.isEmpty())
        return column.codes.display(value);
    return formatValue(value, column.type, column.format);
}

// Returns an invalid value for input that does not fit the type. Empty input to a whole-number or
// real column gives the same result, so a caller cannot tell the two apart from it.
QVariant parseTyped(const QString &text, Type type)
{
    const QString trimmed = text.trimmed();
    switch (type) {
    case Type::String:
        // Text is kept as typed, outer spaces included; the other types are read from the trimmed
        // form.
        return text;
    case Type::Long: {
        bool ok = false;
        // Grouping commas are not accepted, so "1,234" does not read back as a number.
        const qint64 number = trimmed.toLongLong(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    case Type::Decimal: {
        const auto money = Money::parse(trimmed);
        return money ? QVariant::fromValue(*money) : QVariant();
    }
    case Type::Real: {
        bool ok = false;
        const double number = trimmed.toDouble(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    case Type::DateTime:
    case Type::Date: {
        const QDateTime when = Dialect::toDateTime(trimmed);
        return when.isValid() ? QVariant(when) : QVariant();
    }
    }
    return {};
}

} // namespace dw
