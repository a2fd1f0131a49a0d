#pragma once

#include <QDate>
#include <QVariant>

// The day a stay is due to leave: the calendar date of its check-in plus its planned days (the
// check-in's time of day does not count). No date when either value is empty.
namespace stay_due {

QDate dueDate(const QVariant &checkIn, const QVariant &plannedDays);

} // namespace stay_due
