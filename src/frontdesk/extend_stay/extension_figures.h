#pragma once

#include "platform/money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// The figures of an extension, exact in cents. Pure: the windows show them, the extensions
// check them again against the stay as stored.
namespace extend_stay {

// The least planned days of a stay, and where em_1's spin stops.
inline constexpr int kMinDays = 1;

// 预定价格 ÷ 预住天数, to the cent (half away from zero); none below one planned day (or hour).
std::optional<Money> unitPrice(Money booked, int plannedDays);

// Calendar days from the check-in date to `today`; 0 on the day of check-in, and for a check-in
// dated after `today`.
qint64 daysStayed(const QDateTime &checkIn, const QDate &today);

// The charge of `days` at `price` a day: days × price, exact.
Money chargeFor(qint64 days, Money price);

// The room fee a stay by the day ran up at its price: unit price × days stayed. (A stay by the
// hour runs up what the room charge gives; see extend_stay_data.h.)
Money feeSoFarByDay(Money unitPrice, qint64 daysStayed);

// An amount as st_11, st_18, st_19, the figures and the messages write it: plain, two decimals,
// no grouping ("100.00", "33.33").
QString amountText(Money amount);

// em_1 read as a whole number of days; a text that is not one counts as 0.
int daysOf(const QString &text);

// A money field (em_2..em_5) as its mask shows it ("1,000.00", "33.33", "0", ".50"); none for a
// text that is not an amount of 0 or more with at most two decimals and ten whole digits.
std::optional<Money> amountOf(const QString &text);

} // namespace extend_stay
