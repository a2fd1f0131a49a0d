#include "hotel/booking_overlap.h"

#include "hotel/room_prices.h"
#include "platform/transaction.h"

namespace booking_overlap {

namespace {

// The day `days` − 1 days after the date of `checkIn`, as "yyyy-MM-dd" text: the last day a stay
// of that many planned days takes.
QString lastStayDay(const Dialect &sql, const QString &checkIn, const QString &days)
{
    switch (sql.backend()) {
    case Dialect::Backend::Sqlite:
        return QStringLiteral("date(%1, '+' || (%2 - 1) || ' days')").arg(checkIn, days);
    case Dialect::Backend::Postgres:
        return QStringLiteral("to_char(CAST(%1 AS DATE) + (%2 - 1), 'YYYY-MM-DD')").arg(checkIn, days);
    case Dialect::Backend::SqlServer:
        return QStringLiteral("CONVERT(CHAR(10), DATEADD(DAY, %2 - 1, %1), 23)").arg(checkIn, days);
    }
    return {};
}

// A reservation takes the days ksrq..jcrq, compared as "yyyy-MM-dd" texts; a null date fails
// every comparison. Binds: the last day, then the first.
QString reservationTakes(const Dialect &sql)
{
    return QStringLiteral("%1 <= %2 AND %1 <= ? AND %2 >= ?").arg(sql.dateText(QStringLiteral("ksrq")), sql.dateText(QStringLiteral("jcrq")));
}

} // namespace

Overlap reservedDuring(Transaction &t, const QString &room, const QDate &first, const QDate &last, Counting counting)
{
    if (!first.isValid() || !last.isValid() || last < first)
        return Overlap::None;
    const Dialect &sql = t.dialect();
    const QString name = room.trimmed();
    const QString firstDay = first.toString(Qt::ISODate);
    const QString lastDay = last.toString(Qt::ISODate);
    // The rows are found through the room's index, and the first one that shares a day answers.
    QString condition = QStringLiteral("EXISTS (SELECT 1 FROM u_kfydb WHERE fjh = ? AND %1)").arg(reservationTakes(sql));
    QVariantList binds{name, lastDay, firstDay};
    if (counting == Counting::ReservationsAndStays) {
        // A stay priced by the hour (记价方式 other than '1') counts its hours in 预住天数: it takes
        // its check-in day alone.
        const QString days = QStringLiteral("CASE WHEN 记价方式 = '1' THEN 预住天数 ELSE 1 END");
        condition += QStringLiteral(" OR EXISTS (SELECT 1 FROM 客房客人入住表 WHERE 房间名称 = ? AND 预住天数 >= 1"
                                    " AND %1 <= ? AND %2 >= ?)")
                         .arg(sql.dateText(QStringLiteral("入住时间")), lastStayDay(sql, QStringLiteral("入住时间"), days));
        binds << name << lastDay << firstDay;
    }
    const auto row = t.selectOne(QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END AS taken").arg(condition), binds);
    if (t.sqlcode != 0 || !row)
        return Overlap::Unknown;
    return row->integer(QStringLiteral("taken")) > 0 ? Overlap::Reserved : Overlap::None;
}

Overlap reservedForStay(Transaction &t, const QString &room, const QDate &arrival, int plannedDays)
{
    return reservedDuring(t, room, arrival, arrival.addDays(room_prices::chargedDays(plannedDays) - 1));
}

std::pair<QDate, QDate> basketRowDays(const QDate &today, int days, Departure departure)
{
    return {today, today.addDays(departure == Departure::Counted ? days : days - 1)};
}

Overlap reservedForBasketRow(Transaction &t, const QString &room, const QDate &today, int days, Departure departure)
{
    const auto [first, last] = basketRowDays(today, days, departure);
    return reservedDuring(t, room, first, last);
}

std::optional<QSet<QString>> reservedAmongForBasketRow(Transaction &t, const QStringList &rooms, const QDate &today,
                                                       int days, Departure departure)
{
    const auto [first, last] = basketRowDays(today, days, departure);
    QSet<QString> reserved;
    if (rooms.isEmpty() || !first.isValid() || !last.isValid() || last < first)
        return reserved;
    QVariantList binds;
    for (const QString &room : rooms)
        binds << room.trimmed();
    binds << last.toString(Qt::ISODate) << first.toString(Qt::ISODate);
    const QList<Row> rows = t.select(QStringLiteral("SELECT DISTINCT fjh FROM u_kfydb WHERE fjh IN (%1) AND %2")
                                         .arg(QStringList(rooms.size(), QStringLiteral("?")).join(QStringLiteral(", ")),
                                              reservationTakes(t.dialect())),
                                     binds);
    if (t.sqlcode == -1)
        return std::nullopt;
    for (const Row &row : rows)
        reserved.insert(row.text(QStringLiteral("fjh")));
    return reserved;
}

} // namespace booking_overlap
