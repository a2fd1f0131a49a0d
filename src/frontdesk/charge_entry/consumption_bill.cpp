#include "frontdesk/charge_entry/consumption_bill.h"

#include <QRegularExpression>

namespace charge_entry {

namespace {

// Exact products of a price, a quantity and a discount.
__extension__ typedef __int128 Wide;

// Digits kept of a typed price on either side of the point: 18 + 18 fit 128 bits with room.
constexpr int kMostDigits = 18;

Wide powerOfTen(int exponent)
{
    Wide value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

// numerator / denominator (denominator > 0) to the nearest whole number, halves away from zero.
Wide roundedQuotient(Wide numerator, Wide denominator)
{
    const Wide quotient = numerator / denominator;
    Wide remainder = numerator % denominator;
    if (remainder < 0)
        remainder = -remainder;
    if (2 * remainder >= denominator)
        return quotient + (numerator < 0 ? -1 : 1);
    return quotient;
}

std::optional<Money> fittingCents(Wide cents)
{
    if (cents > kLargestAmountCents || cents < -kLargestAmountCents)
        return std::nullopt;
    return Money::fromCents(qint64(cents));
}

// digits × quantity (hundredths) × discount (percent), scaled down by 10^scale, in cents.
std::optional<Money> scaledAmount(Wide digits, int scale, stock_moves::Quantity quantity, int discount)
{
    Wide product = 0;
    if (__builtin_mul_overflow(digits, Wide(quantity.hundredths()), &product)
        || __builtin_mul_overflow(product, Wide(discount), &product))
        return std::nullopt;
    // hundredths × percent is 10^4 times too large; cents are 10^2 times the yuan.
    return fittingCents(roundedQuotient(product, powerOfTen(scale + 2)));
}

// A typed price as an exact decimal: value = digits / 10^scale.
struct Decimal {
    Wide digits = 0;
    int scale = 0;
};

enum class Reading { Number, NotANumber, TooLong };

// The price field's text: blanks around it ignored, an optional sign, digits (thousands may be
// grouped by commas as elsewhere in the program) and a fraction.
Reading readDecimal(const QString &text, Decimal &decimal)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^([+-]?)(\d{1,3}(?:,\d{3})+|\d+)?(?:\.(\d*))?$)"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return Reading::NotANumber;
    QString whole = match.captured(2);
    QString fraction = match.captured(3);
    if (whole.isEmpty() && fraction.isEmpty())
        return Reading::NotANumber;
    whole.remove(QLatin1Char(','));
    while (whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (whole.size() > kMostDigits || fraction.size() > kMostDigits)
        return Reading::TooLong;
    Wide digits = 0;
    for (const QChar c : whole + fraction)
        digits = digits * 10 + (c.unicode() - '0');
    decimal.digits = match.captured(1) == QLatin1String("-") ? -digits : digits;
    decimal.scale = int(fraction.size());
    return Reading::Number;
}

} // namespace

QString paymentCode(PaymentMode mode)
{
    switch (mode) {
    case PaymentMode::Cash: return QStringLiteral("1");
    case PaymentMode::RoomAccount: return QStringLiteral("2");
    case PaymentMode::Card: return QStringLiteral("3");
    }
    return QStringLiteral("1");
}

Money Bill::total() const
{
    Money sum;
    for (const Line &line : lines)
        sum += line.amount;
    return sum;
}

stock_moves::Quantity Bill::quantityOf(qint64 itemId, int except) const
{
    qint64 hundredths = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i != except && lines[i].itemId == itemId)
            hundredths += lines[i].quantity.hundredths();
    }
    return stock_moves::Quantity::fromHundredths(hundredths);
}

std::optional<Money> unitPriceOf(const QString &unitPrice)
{
    Decimal price;
    switch (readDecimal(unitPrice, price)) {
    case Reading::NotANumber: return Money();
    case Reading::TooLong: return std::nullopt;
    case Reading::Number: break;
    }
    if (price.scale <= 2)
        return fittingCents(price.digits * powerOfTen(2 - price.scale));
    return fittingCents(roundedQuotient(price.digits, powerOfTen(price.scale - 2)));
}

std::optional<Money> lineAmount(const QString &unitPrice, stock_moves::Quantity quantity, int discount)
{
    Decimal price;
    switch (readDecimal(unitPrice, price)) {
    case Reading::NotANumber: return Money();
    case Reading::TooLong: return std::nullopt;
    case Reading::Number: break;
    }
    return scaledAmount(price.digits, price.scale, quantity, discount);
}

std::optional<Money> lineAmount(Money unitPrice, stock_moves::Quantity quantity, int discount)
{
    return scaledAmount(Wide(unitPrice.cents()), 2, quantity, discount);
}

std::optional<Money> amountAt(const Line &line, stock_moves::Quantity quantity)
{
    if (quantity.hundredths() == line.quantity.hundredths())
        return line.amount;
    return line.exactPrice.isEmpty() ? lineAmount(line.unitPrice, quantity, line.discount)
                                     : lineAmount(line.exactPrice, quantity, line.discount);
}

} // namespace charge_entry
