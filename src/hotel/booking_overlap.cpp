#include "hotel/booking_overlap.h"

#include "hotel/room_prices.h"
#include "platform/transaction.h"

namespace booking_overlap {

Overlap reservedDuring(Transaction &t, const QString &room, const QDate &first, const QDate &last)
{
    if (!first.isValid() || !last.isValid() || last < first)
        return Overlap::None;
    const Dialect &sql = t.dialect();
    const QString arrival = sql.dateText(QStringLiteral("ksrq"));
    const QString departure = sql.dateText(QStringLiteral("jcrq"));
    // Days compared as "yyyy-MM-dd" texts; a null date fails every comparison.
    const auto row = t.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM u_kfydb WHERE fjh = ? AND %1 <= %2"
                                                " AND %1 <= ? AND %2 >= ?")
                                     .arg(arrival, departure),
                                 {room.trimmed(), last.toString(Qt::ISODate), first.toString(Qt::ISODate)});
    if (t.sqlcode != 0 || !row)
        return Overlap::Unknown;
    return row->integer(QStringLiteral("n")) > 0 ? Overlap::Reserved : Overlap::None;
}

Overlap reservedForStay(Transaction &t, const QString &room, const QDate &arrival, int plannedDays)
{
    return reservedDuring(t, room, arrival, arrival.addDays(room_prices::chargedDays(plannedDays) - 1));
}

} // namespace booking_overlap
