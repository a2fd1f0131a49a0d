#include "occupancy_desk.h"
#include "platform/dw_control.h"
#include "platform/dw_format.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "printing/preview/names.h"
#include "recording_printer.h"
#include "reports/occupancy/names.h"
#include "reports/occupancy/w_search_jyfxrzl.h"

#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QTest>

// "客房入住率分析报表" from 系统报表 (flag 3): occupancy rates per day, 7-day week or calendar month,
// over all rooms or per room type, on a hand fixture of June 2009.
using driver::child;

namespace {

QDateTime at(int month, int day, int hour, int minute = 0, int year = 2009)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// Types in the order added: 标准间 (101, 102, 103 in service), 特价间 (no room), 豪华间 (201 in
// service, 202 out of order). Rooms in service: 4.
//   甲 101 06-01 10:00 .. 06-02 11:00   06-01 1, 06-02 0
//   乙 102 06-01 10:00 .. 06-01 15:00   06-01 1
//   甲 201 06-01 09:00 .. 06-01 20:00   06-01 1
//   丙 202 06-03 10:00 .. 06-03 12:00   06-03 1 (the room is out of every divisor, its days count)
//   丙 103 06-05 10:00 .. 06-05 18:00   06-05 1
//   乙 201 06-08 14:00 .. 06-10 11:00   06-08 1, 06-09 1, 06-10 0
//   甲 101 2008-02-10 10:00 .. 2008-02-11 11:00
void addHotel(fixtures::Hotel &h)
{
    h.type(QStringLiteral("标准间"))
        .room(QStringLiteral("101"))
        .room(QStringLiteral("102"))
        .room(QStringLiteral("103"))
        .type(QStringLiteral("特价间"))
        .type(QStringLiteral("豪华间"))
        .room(QStringLiteral("201"))
        .room(QStringLiteral("202"), {.state = room_state::OutOfOrder})
        .guest(QStringLiteral("甲"))
        .guest(QStringLiteral("乙"))
        .guest(QStringLiteral("丙"));
    const struct {
        const char *guest;
        const char *room;
        QDateTime in;
        QDateTime out;
    } stays[] = {{"甲", "101", at(6, 1, 10), at(6, 2, 11)}, {"乙", "102", at(6, 1, 10), at(6, 1, 15)},
                 {"甲", "201", at(6, 1, 9), at(6, 1, 20)},  {"丙", "202", at(6, 3, 10), at(6, 3, 12)},
                 {"丙", "103", at(6, 5, 10), at(6, 5, 18)}, {"乙", "201", at(6, 8, 14), at(6, 10, 11)},
                 {"甲", "101", at(2, 10, 10, 0, 2008), at(2, 11, 11, 0, 2008)}};
    for (const auto &stay : stays)
        h.pastStay(QString::fromUtf8(stay.guest), QString::fromUtf8(stay.room), {.checkOut = stay.out, .checkIn = stay.in});
}

// "rq gg rzl" per row.
QStringList lines(const dw::DataStore &store)
{
    QStringList out;
    for (int row = 1; row <= store.rowCount(); ++row) {
        QStringList cells;
        for (const char *name : {"rq", "gg", "rzl"}) {
            const QString column = QString::fromLatin1(name);
            if (store.definition().columnIndex(column) >= 0)
                cells << dw::displayText(store.definition().columns().at(store.definition().columnIndex(column)),
                                         store.item(row, column));
        }
        out << cells.join(QLatin1Char(' '));
    }
    return out;
}

using Desk = OccupancyDesk<w_search_jyfxrzl>;

const OccupancyDeskSetup kSetup{QStringLiteral("m_客房入住率分析"), names::w_search_jyfxrzl, {3}, at(7, 1, 8)};

} // namespace

class OccupancyRateTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Per day 1 period, per week of 7 days from the first (the last shorter), per month its full
    // length (February 2008: 29); a type without rooms in service 0.
    void rates_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("breakdown");
        QTest::addColumn<bool>("split");
        QTest::addColumn<QStringList>("rows");
        const QDate june1(2009, 6, 1), june10(2009, 6, 10);
        QTest::newRow("day") << june1 << june10 << "rb_1" << false
                             << QStringList{"0601  75.00", "0602  0.00", "0603  25.00", "0604  0.00", "0605  25.00",
                                            "0606  0.00",  "0607  0.00", "0608  25.00", "0609  25.00", "0610  0.00"};
        QTest::newRow("day by type") << june1 << QDate(2009, 6, 3) << "rb_1" << true
                                     << QStringList{"0601 标准间 66.67", "0601 特价间 0.00", "0601 豪华间 100.00",
                                                    "0602 标准间 0.00",  "0602 特价间 0.00", "0602 豪华间 0.00",
                                                    "0603 标准间 0.00",  "0603 特价间 0.00", "0603 豪华间 100.00"};
        QTest::newRow("one room-day of three rooms") << QDate(2009, 6, 5) << QDate(2009, 6, 5) << "rb_1" << true
                                                     << QStringList{"0605 标准间 33.33", "0605 特价间 0.00", "0605 豪华间 0.00"};
        QTest::newRow("10 days by week") << june1 << june10 << "rb_2" << false
                                         << QStringList{"第01周  17.86", "第02周  16.67"};
        QTest::newRow("10 days by week and type")
            << june1 << june10 << "rb_2" << true
            << QStringList{"第01周 标准间 14.29", "第01周 特价间 0.00", "第01周 豪华间 28.57",
                           "第02周 标准间 0.00",  "第02周 特价间 0.00", "第02周 豪华间 66.67"};
        QTest::newRow("month") << june1 << june10 << "rb_3" << false << QStringList{"0906  5.83"};
        QTest::newRow("month by type") << june1 << june10 << "rb_3" << true
                                       << QStringList{"0906 标准间 3.33", "0906 特价间 0.00", "0906 豪华间 13.33"};
        QTest::newRow("February 2008") << QDate(2008, 2, 1) << QDate(2008, 2, 29) << "rb_3" << false
                                       << QStringList{"0802  0.86"};
    }
    void rates()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, breakdown);
        QFETCH(bool, split);
        QFETCH(QStringList, rows);
        Desk f(kSetup, addHotel);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(child<QRadioButton>(*f.window, QStringLiteral("rb_1"))->isChecked());
        QVERIFY(!child<QCheckBox>(*f.window, QStringLiteral("cbx_1"))->isChecked());
        f.pickDays(first, last);
        QVERIFY(driver::click(*f.window, breakdown));
        if (split)
            QVERIFY(driver::click(*f.window, QStringLiteral("cbx_1")));
        for (int press = 0; press < 2; ++press) {
            QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
            QCOMPARE(lines(f.store()), rows);
        }
        QCOMPARE(f.messages.count(), 0);
    }

    // Per type, each period lists the types in the order the database returns them, unsorted:
    // added 豪华间, 特价间, 标准间, a sort by name would put 标准间 first.
    void typesInTheDatabasesOrder()
    {
        Desk f(kSetup, [](fixtures::Hotel &h) {
            h.type(QStringLiteral("豪华间")).room(QStringLiteral("201"));
            h.type(QStringLiteral("特价间")).room(QStringLiteral("301"));
            h.type(QStringLiteral("标准间")).room(QStringLiteral("101"));
        });
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        const QStringList stored = f.typesAsStored();
        QCOMPARE(stored.size(), 3);
        f.pickDays(QDate(2009, 6, 1), QDate(2009, 6, 1));
        QVERIFY(driver::click(*f.window, QStringLiteral("cbx_1")));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        QStringList expected;
        for (const QString &type : stored)
            expected << QStringLiteral("0601 ") + type + QStringLiteral(" 0.00");
        QCOMPARE(lines(f.store()), expected);
    }

    // The report walk keeps the start's time of day and stops once that moment passes the end
    // (cut to the server's 07-01 08:00): a month span from 05-15 10:00 to 06-01 09:00 gives no
    // June, a start at 16:00 gives the server's day no row; a span given backwards gives the
    // start's period alone, with 乙's first day in 201 over the 4 rooms in service.
    void walkKeepsTheStartsTimeOfDay_data()
    {
        QTest::addColumn<QStringList>("span");  // first day, start time, last day, end time
        QTest::addColumn<QString>("breakdown");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("month") << QStringList{"2009-05-15", "1000", "2009-06-01", "0900"} << "rb_3"
                               << QStringList{"0905  0.00"};
        QTest::newRow("end cut to now") << QStringList{"2009-06-29", "1600", "2009-07-01", "2359"} << "rb_1"
                                        << QStringList{"0629  0.00", "0630  0.00"};
        QTest::newRow("end before start") << QStringList{"2009-06-09", "", "2009-06-08", "2359"} << "rb_2"
                                          << QStringList{"第01周  25.00"};
    }
    void walkKeepsTheStartsTimeOfDay()
    {
        QFETCH(QStringList, span);
        QFETCH(QString, breakdown);
        QFETCH(QStringList, rows);
        Desk f(kSetup, addHotel);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        f.pickSpan(QDate::fromString(span.at(0), Qt::ISODate), span.at(1), QDate::fromString(span.at(2), Qt::ISODate),
                   span.at(3));
        QVERIFY(driver::click(*f.window, breakdown));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        QCOMPARE(lines(f.store()), rows);
        QCOMPARE(f.messages.count(), 0);
    }

    // The chart previewed and printed as it stands; the export copy holds the chart's rates and
    // periods row for row.
    void printsAndExports()
    {
        RecordingPrinter printer;
        Desk f(kSetup, addHotel);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        f.pickDays(QDate(2009, 6, 1), QDate(2009, 6, 10));
        QVERIFY(driver::click(*f.window, QStringLiteral("rb_2")));
        QVERIFY(driver::click(*f.window, QStringLiteral("cbx_1")));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        const QStringList chart = lines(f.store());
        QCOMPARE(chart.size(), 6);

        QVERIFY(driver::click(*f.window, QStringLiteral("uo_4")));
        QPointer<QWidget> preview = windows::find(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        QCOMPARE(lines(child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store()), chart);
        f.messages.answer(1);
        QVERIFY(driver::click(*preview, QStringLiteral("cb_print")));
        QCOMPARE(printer.jobs().size(), 1);
        QCOMPARE(RecordingPrinter::pdfPageCount(printer.jobs().last().pdf), 1);
        preview->close();
        driver::settle();

        const QString path = f.settings.programFolder() + QStringLiteral("/jyfxrzl.xls");
        f.files.answer(path);
        QVERIFY(driver::click(*f.window, QStringLiteral("uo_6")));
        QVERIFY(QFile::exists(path));
        QStringList copied;
        for (const QString &line : chart)
            copied << line.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') + line.section(QLatin1Char(' '), 2, 2);
        QCOMPARE(lines(f.window->exportCopy()->store()), copied);
        // The preview's own question before it prints is the only box.
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("确定现在立即打印？")});
    }
};

QTEST_MAIN(OccupancyRateTest)

#include "tst_occupancy_rate.moc"
