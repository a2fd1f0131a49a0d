#include "reports/occupancy/period_walk.h"

namespace period_walk {

namespace {

// The days the walk visits: the start's date first, then one day on at the start's time of day
// for as long as that moment is not after the end.
QList<QDate> walkedDays(const QDateTime &start, const QDateTime &end)
{
    QList<QDate> days;
    QDateTime cursor = start;
    do {
        days << cursor.date();
        cursor = cursor.addDays(1);
    } while (cursor <= end);
    return days;
}

QList<Period> byDay(const QDateTime &start, const QDateTime &end)
{
    QList<Period> out;
    for (const QDate &day : walkedDays(start, end)) {
        const QString key = dayKey(day);
        out << Period{key, key.mid(2), {day}, 1};
    }
    return out;
}

QList<Period> byWeek(const QDateTime &start, const QDateTime &end)
{
    QList<Period> out;
    for (const QDate &day : walkedDays(start, end)) {
        if (out.isEmpty() || out.last().days.size() == 7) {
            const QString label = weekLabel(int(out.size()) + 1);
            out << Period{label, label, {}, 0};
        }
        out.last().days << day;
        out.last().divisor = int(out.last().days.size());
    }
    return out;
}

QList<Period> byMonth(const QDateTime &start, const QDateTime &end)
{
    QList<Period> out;
    QDateTime cursor = start;
    do {
        const QDate first(cursor.date().year(), cursor.date().month(), 1);
        const QString key = monthKey(first);
        Period month{key, key, {}, first.daysInMonth()};
        for (QDate day = first; day.month() == first.month(); day = day.addDays(1))
            month.days << day;
        out << month;
        // The first of the next month, at the cursor's time of day.
        cursor.setDate(first.addMonths(1));
    } while (cursor <= end);
    return out;
}

} // namespace

QList<Period> periods(const QDateTime &start, const QDateTime &end, Breakdown breakdown)
{
    switch (breakdown) {
    case Breakdown::Day:
        return byDay(start, end);
    case Breakdown::Week:
        return byWeek(start, end);
    case Breakdown::Month:
        return byMonth(start, end);
    }
    return {};
}

QString dayKey(const QDate &day)
{
    return day.toString(QStringLiteral("yyMMdd"));
}

QString monthKey(const QDate &day)
{
    return day.toString(QStringLiteral("yyMM"));
}

QString weekLabel(int week)
{
    return QStringLiteral("第%1周").arg(week, 2, 10, QLatin1Char('0'));
}

} // namespace period_walk
