#include "reports/occupancy/period_walk.h"

namespace period_walk {

namespace {

Period dayPeriod(const QDate &day)
{
    const QString key = dayKey(day);
    return {key, key.mid(2), {day}, 1};
}

QList<Period> byDay(const QDate &first, const QDate &last)
{
    QList<Period> out;
    for (QDate day = first; day <= last; day = day.addDays(1))
        out << dayPeriod(day);
    return out;
}

QList<Period> byWeek(const QDate &first, const QDate &last)
{
    QList<Period> out;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        if (out.isEmpty() || out.last().days.size() == 7) {
            const QString label = weekLabel(int(out.size()) + 1);
            out << Period{label, label, {}, 0};
        }
        out.last().days << day;
        out.last().divisor = int(out.last().days.size());
    }
    return out;
}

QList<Period> byMonth(const QDate &first, const QDate &last)
{
    QList<Period> out;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        if (out.isEmpty() || day.day() == 1) {
            const QString key = monthKey(day);
            out << Period{key, key, {}, day.daysInMonth()};
        }
        out.last().days << day;
    }
    return out;
}

} // namespace

QList<Period> periods(const QDate &first, const QDate &last, Breakdown breakdown)
{
    // A span ending before it begins still gives its first period, over its first day.
    const QDate end = last < first ? first : last;
    switch (breakdown) {
    case Breakdown::Day:
        return byDay(first, end);
    case Breakdown::Week:
        return byWeek(first, end);
    case Breakdown::Month:
        return byMonth(first, end);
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
