#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// The periods the analysis charts break a span into: days, weeks of 7 days counted from the
// span's first day, or calendar months. Widget-free.
namespace period_walk {

enum class Breakdown { Day, Week, Month };

struct Period {
    QString key;        // day "yymmdd", week = its label, month "yymm"
    QString label;      // the chart's category: day "mmdd", week "第01周", month "yymm"
    QList<QDate> days;  // day and week: the days walked, in order; month: every day of it
    int divisor = 1;    // day 1; week its days (7, the last one 1 to 7); month its full length
};

// The periods a walk from `start` meets: the start's day, week or month first, then one day (or
// to the first of the next month) on at the start's time of day, for as long as that moment is
// not after `end`. So a last day whose end comes before the start's time of day is not walked
// (start 16:00, end 15:00: the end's day has no period), nor a month whose first day does (15 May
// 10:00 to 1 June 09:00: no June). A month always divides by its full length, also when the span
// covers only some of its days. The first period is always given, also for an end before the
// start.
QList<Period> periods(const QDateTime &start, const QDateTime &end, Breakdown breakdown);

QString dayKey(const QDate &day);    // "yymmdd"
QString monthKey(const QDate &day);  // "yymm"
QString weekLabel(int week);         // "第01周" ... "第09周", "第10周" ...

} // namespace period_walk
