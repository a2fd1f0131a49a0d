#include "platform/report_span.h"

#include "platform/dialect.h"
#include "platform/dw_store.h"

namespace reports {

QDateTime bound(const QString &pickerDate, const QString &timeText, TimeBox box)
{
    QDate date = QDate::fromString(pickerDate, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        date = QDate(1900, 1, 1);
    const QString typed = timeText.trimmed();
    QTime time = QTime::fromString(typed, QStringLiteral("h:m"));
    if (!time.isValid())
        time = QTime::fromString(typed, QStringLiteral("h:m:s"));
    if (!time.isValid())
        time = QTime(0, 0);
    return QDateTime(date, QTime(time.hour(), time.minute(), box == TimeBox::Seconds ? time.second() : 0));
}

Span Span::of(const QString &startDate, const QString &startTime, const QString &endDate, const QString &endTime,
              TimeBox box)
{
    return {bound(startDate, startTime, box), bound(endDate, endTime, box)};
}

Span Span::ofDays(const QDate &first, const QDate &last)
{
    return {QDateTime(first, QTime(0, 0)), QDateTime(last, QTime(23, 59, 59))};
}

QVariantList Span::binds() const
{
    return {Dialect::canonical(start), Dialect::canonical(end)};
}

QString titleText(const Heading &heading, const QString &reportName)
{
    return heading.hotelName + reportName;
}

QString printTimeText(const QDateTime &printedAt)
{
    return QStringLiteral("打印时间:") + printedAt.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

QString reportTimeText(const QDateTime &at)
{
    return QStringLiteral("报表时间:") + at.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

QString periodText(const Span &span)
{
    const QString format = QStringLiteral("yy-MM-dd hh:mm");
    return QStringLiteral("报表时间:从") + span.start.toString(format) + QStringLiteral("到") + span.end.toString(format);
}

QString businessPeriodText(const Span &span)
{
    const QString format = QStringLiteral("yyyy年MM月dd日(hh:mm:ss)");
    return QStringLiteral("报告营业期间：") + span.start.toString(format) + QStringLiteral(" 至 ") + span.end.toString(format);
}

QString operatorText(const QString &operatorName)
{
    return QStringLiteral("制表员：") + operatorName;
}

void setHeader(dw::DataStore &store, const HeaderObjects &objects, const Heading &heading, const QString &reportName,
               const Span &span)
{
    store.setText(objects.title, titleText(heading, reportName));
    store.setText(objects.printTime, printTimeText(heading.printedAt));
    store.setText(objects.period, periodText(span));
}

} // namespace reports
