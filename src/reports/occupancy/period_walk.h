#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The periods the analysis charts break a span into: days, weeks of 7 days counted from the
// span's first day, or calendar months. Widget-free.
namespace period_walk {

enum class Breakdown { Day, Week, Month };

struct Period {
    QString key;        // day "yymmdd", week = its label, month "yymm"
    QString label;      // the chart's category: day "mmdd", week "第01周", month "yymm"
    QList<QDate> days;  // the days of the span in the period, in order
    int divisor = 1;    // day 1; week its days (7, the last one 1 to 7); month its full length
};

// The periods from the span's first date to its last, by calendar dates (the times of day of
// the bounds do not matter). A month always divides by its full length, also when the span
// covers only some of its days. The first period is always given: a last date before the first
// gives that one period with the first date as its only day.
QList<Period> periods(const QDate &first, const QDate &last, Breakdown breakdown);

QString dayKey(const QDate &day);    // "yymmdd"
QString monthKey(const QDate &day);  // "yymm"
QString weekLabel(int week);         // "第01周" ... "第09周", "第10周" ...

} // namespace period_walk
