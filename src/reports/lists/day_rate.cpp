#include "reports/lists/day_rate.h"

#include "platform/money.h"

namespace front_desk_lists {

QString dayRateText(const QVariant &price, const QVariant &plannedDays)
{
    const qint64 days = plannedDays.isNull() ? 0 : plannedDays.toLongLong();
    if (days == 0)
        return QStringLiteral("0");
    if (price.isNull())
        return QString();
    // Tenths of a yuan: the price in cents over ten cents a tenth per day.
    const Money tenths = Money::fromVariant(price).times(1, days * 10);
    return (Money::fromCents(tenths.cents() * 10)).toShortText();
}

} // namespace front_desk_lists
