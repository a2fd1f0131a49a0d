/*
 * Adds the planned days to the check-in's date and answers an invalid QDate for missing or
 * unusable input, which buildOverdue takes as not due.
 */
#include "reports/lists/stay_due.h"

#include <QDateTime>

namespace stay_due {

QDate dueDate(const QVariant &checkIn, const QVariant &plannedDays)
{
    if (checkIn.isNull() || plannedDays.isNull())
        return {};
    const QDateTime at = checkIn.toDateTime();
    if (!at.isValid())
        return {};
    return at.date().addDays(plannedDays.toLongLong());
}

} // namespace stay_due
