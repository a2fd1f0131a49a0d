/*
 * Computes prices and charges in Money and reads typed fields, with no database and no shared
 * state. unitPrice rounds, so chargeFor does not always undo it: 100.00 over 3 days gives 33.33,
 * and 3 days at 33.33 give 99.99.
 */
#include "frontdesk/extend_stay/extension_figures.h"

#include "platform/text.h"

#include <QRegularExpression>

namespace extend_stay {

namespace {

// The whole digits the money columns hold (NUMERIC(12,2)).
constexpr int kMaxWholeDigits = 10;

} // namespace

std::optional<Money> unitPrice(Money booked, int plannedDays)
{
    if (plannedDays < 1)
        return std::nullopt;
    return booked.times(1, plannedDays);
}

qint64 daysStayed(const QDateTime &checkIn, const QDate &today)
{
    if (!checkIn.isValid() || !today.isValid())
        return 0;
    // Dates alone count, not hours: a check-in at 23:50 is one day old at 00:10.
    return std::max<qint64>(0, checkIn.date().daysTo(today));
}

Money chargeFor(qint64 days, Money price)
{
    return price * days;
}

Money feeSoFarByDay(Money unitPrice, qint64 daysStayed)
{
    return chargeFor(daysStayed, unitPrice);
}

QString amountText(Money amount)
{
    return amount.toPlain();
}

int daysOf(const QString &text)
{
    bool whole = false;
    const int days = text::trimSpaces(text).toInt(&whole);
    return whole ? days : 0;
}

std::optional<Money> amountOf(const QString &text)
{
    // Whole digits plain or grouped by thousands, then at most two decimals; ".50" as the mask
    // shows an amount below one.
    static const QRegularExpression amount(QStringLiteral("^([0-9]{1,3}(?:,[0-9]{3})+|[0-9]*)(?:\\.([0-9]{0,2}))?$"));
    const QString trimmed = text::trimSpaces(text);
    const QRegularExpressionMatch match = amount.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    const QString whole = match.captured(1).remove(QLatin1Char(','));
    const QString cents = match.captured(2);
    // The pattern also matches an empty text and a lone point, which are turned away here; the
    // length is taken without commas but with leading zeros.
    if ((whole.isEmpty() && cents.isEmpty()) || whole.size() > kMaxWholeDigits)
        return std::nullopt;
    // Pads to two decimals: "5" becomes 5.00 and ".5" becomes 0.50.
    return Money::parse((whole.isEmpty() ? QStringLiteral("0") : whole) + QLatin1Char('.') + cents.leftJustified(2, QLatin1Char('0')));
}

} // namespace extend_stay
