/*
 * Divides a stay's price by its planned days and formats the result for the in-house lists.
 */
#include "reports/lists/day_rate.h"

#include "platform/money.h"

namespace front_desk_lists {

Money dayRate(const Money &price, qint64 plannedDays)
{
    if (plannedDays == 0)
        return Money();
    // Whole tenths of a yuan, then back to cents.
    const qint64 sign = plannedDays < 0 ? -1 : 1;
    // 280.00 over 3 days: 28000 cents / 30 = 933 tenths, times 10 is 9330 cents, or 93.3. The sign
    // moves to the numerator, keeping the divisor positive.
    return Money::fromCents(price.times(sign, 10 * plannedDays * sign).cents() * 10);
}

QString dayRateText(const QVariant &price, const QVariant &plannedDays)
{
    const qint64 days = plannedDays.isNull() ? 0 : plannedDays.toLongLong();
    // Tested before the price, so no days gives "0" even without a price.
    if (days == 0)
        return QStringLiteral("0");
    if (price.isNull())
        return QString();
    return dayRate(Money::fromVariant(price), days).toShortText();
}

} // namespace front_desk_lists
