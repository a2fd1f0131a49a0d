#pragma once

#include "platform/money.h"

#include <QString>
#include <QVariant>

// The day rate the in-house lists show in place of a column: the agreed price of the stay
// (预定价格) over its planned days (预住天数), to one decimal, halves away from zero, written
// without trailing zeros ("180", "93.3", "0"). Planned days empty or 0 give "0"; an empty price
// over days gives an empty text.
namespace front_desk_lists {

// The rate itself: 0 when there are no days.
Money dayRate(const Money &price, qint64 plannedDays);

QString dayRateText(const QVariant &price, const QVariant &plannedDays);

} // namespace front_desk_lists
