/*
 * Checks how typed date and time texts become the two bounds of a report period, and how that
 * period is worded in a report's header. A slot with a `_data` partner runs once for each row the
 * partner adds, and QFETCH picks the row's values by column name. Expected moments go through
 * at(), so bounds are compared as QDateTime values and not as text. The header slot checks the
 * text functions alone first, then lets setHeader() place the same texts in a store built from a
 * small layout.
 */
#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/report_span.h"

#include <QTest>

// The span a report reads from its pickers and time boxes, and the texts its header shows.
using reports::Span;

namespace {

QDateTime at(const QString &text)
{
    // A text that does not fit the format gives an invalid QDateTime, so a mistyped expectation
    // fails against a valid bound instead of passing.
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

class TestReportSpan : public QObject {
    Q_OBJECT

private slots:
    // A bound is the picker's date at the typed time, to the minute (or, from a seconds box, to
    // the second); no time is 00:00.
    void bound_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("bound");
        QTest::addColumn<bool>("seconds");
        QTest::newRow("empty box") << "2024-05-03" << "" << "2024-05-03 00:00:00" << false;
        QTest::newRow("blanks only") << "2024-05-03" << "   " << "2024-05-03 00:00:00" << false;
        QTest::newRow("leading blank") << "2024-05-03" << " 08:30" << "2024-05-03 08:30:00" << false;
        QTest::newRow("blanks around") << "2024-05-03" << " 08:30 " << "2024-05-03 08:30:00" << false;
        QTest::newRow("end of day") << "2024-05-03" << "23:59" << "2024-05-03 23:59:00" << false;
        // Seconds are cut, not rounded: 23:59:30 becomes 23:59:00 and never moves into the next
        // day.
        QTest::newRow("seconds dropped") << "2024-05-03" << "23:59:30" << "2024-05-03 23:59:00" << false;
        // A text that is no time does not fail the call; this row and the next two fall back to
        // midnight of the date.
        QTest::newRow("not a time") << "2024-05-03" << "ab:cd" << "2024-05-03 00:00:00" << false;
        QTest::newRow("no such hour") << "2024-05-03" << "25:00" << "2024-05-03 00:00:00" << false;
        QTest::newRow("half typed") << "2024-05-03" << "0_:__" << "2024-05-03 00:00:00" << false;
        // A text that is no date counts as 1900-01-01, and the typed time is still applied to it.
        QTest::newRow("no date") << "[NONE]" << "08:00" << "1900-01-01 08:00:00" << false;
        QTest::newRow("seconds box") << "2024-05-03" << "23:59:30" << "2024-05-03 23:59:30" << true;
        QTest::newRow("seconds box, minutes typed") << "2024-05-03" << "08:30" << "2024-05-03 08:30:00" << true;
        QTest::newRow("seconds box, end of day") << "2024-05-03" << " 23:59:59 " << "2024-05-03 23:59:59" << true;
        // Minute 61 voids the whole time: the valid hour 12 is not kept.
        QTest::newRow("seconds box, not a time") << "2024-05-03" << "12:61:00" << "2024-05-03 00:00:00" << true;
    }
    void bound()
    {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, bound);
        QFETCH(bool, seconds);
        QCOMPARE(reports::bound(date, time, seconds ? reports::TimeBox::Seconds : reports::TimeBox::Minutes), at(bound));
    }

    // Both bounds are in; a start after the end holds nothing; the bounds bind in stored form.
    void contains_data()
    {
        // Only what varies is a column; contains() fixes the start date at 2024-05-03 and the end
        // time at 23:59.
        QTest::addColumn<QString>("startTime");
        QTest::addColumn<QString>("endDate");
        QTest::addColumn<QString>("moment");
        QTest::addColumn<bool>("inside");
        QTest::newRow("the start") << "" << "2024-05-03" << "2024-05-03 00:00:00" << true;
        QTest::newRow("the end") << "" << "2024-05-03" << "2024-05-03 23:59:00" << true;
        // The end bound is exactly 23:59:00, so 23:59:30 is already outside.
        QTest::newRow("half a minute past the end") << "" << "2024-05-03" << "2024-05-03 23:59:30" << false;
        QTest::newRow("a minute before the start") << " 08:30" << "2024-05-03" << "2024-05-03 08:29:00" << false;
        // The span runs from 2024-05-03 00:00 back to 2024-05-02 23:59; the moment equals the end
        // bound and still is not inside.
        QTest::newRow("start after end") << "" << "2024-05-02" << "2024-05-02 23:59:00" << false;
    }
    void contains()
    {
        QFETCH(QString, startTime);
        QFETCH(QString, endDate);
        QFETCH(QString, moment);
        QFETCH(bool, inside);
        const Span span = Span::of(QStringLiteral("2024-05-03"), startTime, endDate, QStringLiteral("23:59"));
        QCOMPARE(span.contains(at(moment)), inside);
        // Derived from the row: with the end at 23:59, an end date equal to the start date gives a
        // span that is not empty. A new row with a later end date would need a column of its own
        // here.
        QCOMPARE(span.isEmpty(), endDate != QLatin1String("2024-05-03"));
        // The start binds first, then the end. The outer parentheses keep the macro from splitting
        // the braced list at its comma.
        QCOMPARE(span.binds(), (QVariantList{span.start.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                                             span.end.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))}));
    }

    // Whole days: from the first second of the first day to the last second of the last.
    void wholeDays()
    {
        const Span span = Span::ofDays(QDate(2024, 5, 1), QDate(2024, 5, 31));
        QCOMPARE(span.start, at(QStringLiteral("2024-05-01 00:00:00")));
        // Whole days end at second 59, while a span typed as 23:59 ends at second 0.
        QCOMPARE(span.end, at(QStringLiteral("2024-05-31 23:59:59")));
    }

    // The header texts, exactly: two-digit years in the period, four in the print time.
    void headerTexts()
    {
        const Span span = Span::of(QStringLiteral("2024-05-01"), QString(), QStringLiteral("2024-05-31"), QStringLiteral("23:59"));
        // The second field, 城东, appears in none of the texts expected below.
        const reports::Heading heading{QStringLiteral("岚舟酒店"), QStringLiteral("城东"), QStringLiteral("张三"),
                                       at(QStringLiteral("2024-06-02 09:15:42"))};
        QCOMPARE(reports::periodText(span), QStringLiteral("报表时间:从24-05-01 00:00到24-05-31 23:59"));
        QCOMPARE(reports::printTimeText(heading.printedAt), QStringLiteral("打印时间:2024-06-02 09:15"));
        QCOMPARE(reports::titleText(heading, QStringLiteral("客房消费汇总报表")), QStringLiteral("岚舟酒店客房消费汇总报表"));
        // An empty heading leaves the bare title, with nothing put in front.
        QCOMPARE(reports::titleText({}, QStringLiteral("客房营业汇总报表")), QStringLiteral("客房营业汇总报表"));
        // Punctuation is compared exactly: this text and the operator's use a full-width colon,
        // the period and print time an ASCII one.
        QCOMPARE(reports::businessPeriodText(span),
                 QStringLiteral("报告营业期间：2024年05月01日(00:00:00) 至 2024年05月31日(23:59:00)"));
        QCOMPARE(reports::operatorText(heading.operatorName), QStringLiteral("制表员：张三"));

        // Into the text objects a layout names.
        dw::Definition layout(QStringLiteral("d_test"));
        // The starting texts must be replaced, not extended: t_3 begins with a full-width colon
        // that its expected text does not have.
        layout.column(dw::Column(QStringLiteral("lb")))
            .text(QStringLiteral("t_2"), QStringLiteral("客房消费汇总报表"))
            .text(QStringLiteral("t_3"), QStringLiteral("报表时间："))
            .text(QStringLiteral("t_4"), QStringLiteral("打印时间："));
        dw::DataStore store(layout);
        // The names go in as title, print time, period, hence t_4 before t_3; swapping them would
        // exchange the two texts.
        reports::setHeader(store, {QStringLiteral("t_2"), QStringLiteral("t_4"), QStringLiteral("t_3")}, heading,
                           QStringLiteral("客房消费汇总报表"), span);
        QCOMPARE(store.text(QStringLiteral("t_2")), QStringLiteral("岚舟酒店客房消费汇总报表"));
        QCOMPARE(store.text(QStringLiteral("t_3")), QStringLiteral("报表时间:从24-05-01 00:00到24-05-31 23:59"));
        QCOMPARE(store.text(QStringLiteral("t_4")), QStringLiteral("打印时间:2024-06-02 09:15"));
    }
};

QTEST_MAIN(TestReportSpan)
#include "tst_report_span.moc"
