#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>

namespace dw {
class DataStore;
}

// The span a report runs over and the texts its header shows.
namespace reports {

// How much of a time box a bound takes: "hh:mm" (seconds 0) or "hh:mm:ss".
enum class TimeBox { Minutes, Seconds };

// One bound: the date a picker shows ("yyyy-mm-dd", as f_getdata reads it) at the time typed in
// its time box, blanks around it removed; "hh:mm" or "hh:mm:ss" is read, and a Minutes box drops
// the seconds. An empty box, or one holding no time, counts as 00:00; a picker without a date
// counts as 1900-01-01.
QDateTime bound(const QString &pickerDate, const QString &timeText, TimeBox box = TimeBox::Minutes);

// Two bounds, both inclusive, to the minute or, for whole days, to the second. A start after the
// end holds nothing: the bounds are never swapped.
struct Span {
    QDateTime start;
    QDateTime end;

    static Span of(const QString &startDate, const QString &startTime, const QString &endDate,
                   const QString &endTime, TimeBox box = TimeBox::Minutes);
    // Whole calendar days, first and last included (pickers without time boxes): from 00:00:00
    // of the first day to 23:59:59 of the last.
    static Span ofDays(const QDate &first, const QDate &last);
    bool contains(const QDateTime &moment) const { return start <= moment && moment <= end; }
    bool isEmpty() const { return end < start; }
    // The two bounds as a statement binds them ("BETWEEN ? AND ?"), in the stored form.
    QVariantList binds() const;
};

// What a report's header names besides its span: read by the window when it runs
// (reports::currentHeading(), hotel/report_heading.h), so that the builders stay free of globals
// and clocks.
struct Heading {
    QString hotelName;     // hotel_name
    QString hotelArea;     // hotel_area
    QString operatorName;  // login_name
    QDateTime printedAt;   // the PC's clock
};

// The texts of the picture-button reports' header.
QString titleText(const Heading &heading, const QString &reportName);  // hotel name + report name
QString printTimeText(const QDateTime &printedAt);  // "打印时间:yyyy-mm-dd hh:mm"
QString reportTimeText(const QDateTime &at);        // "报表时间:yyyy-mm-dd hh:mm" (a list of now)
QString periodText(const Span &span);               // "报表时间:从yy-mm-dd hh:mm到yy-mm-dd hh:mm"

// The texts of the command-button reports' header.
QString businessPeriodText(const Span &span);  // "报告营业期间：yyyy年mm月dd日(hh:mm:ss) 至 …"
QString operatorText(const QString &operatorName);  // "制表员：" + name

// The text objects of a picture-button report that take its title, print time and period.
struct HeaderObjects {
    QString title;
    QString printTime;
    QString period;
};
// Writes the three texts of a picture-button report into its text objects.
void setHeader(dw::DataStore &store, const HeaderObjects &objects, const Heading &heading,
               const QString &reportName, const Span &span);

} // namespace reports
