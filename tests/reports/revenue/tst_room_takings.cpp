#include "hotel_builder.h"
#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "report_fixture.h"
#include "reports/revenue/room_takings_data.h"
#include "takings_lines.h"
#include "test_database.h"

#include <QTest>

// Every room's takings over a span, on the report hotel and on a bare one: room fees by their
// report date, the three kinds of charges by their time, all by room name, both bounds in to
// the minute, one row per room, totals as the column sums; the same from either layout.
using namespace report_fixture;
using namespace takings_lines;

namespace {

// The totals line: the sums under the five amount columns.
QString totals(const dw::DataStore &store)
{
    QStringList sums;
    for (const char *column : kAmounts)
        sums << Money::fromVariant(store.evaluate(QStringLiteral("sum_") + QLatin1String(column))).toPlain();
    return sums.join(QLatin1Char(' '));
}

} // namespace

class TestRoomTakings : public QObject {
    Q_OBJECT

private slots:
    // The report day of the report hotel, in both layouts, twice: the header's hand figures.
    //   101: phone 12.00 (8.00 the day before is out), dining 30.00, sundry 25.00 + 20.00 = 45.00
    //   102: its only room fee (150.00) has no report date: nothing
    //   103: room fee 180.00 (200.00 the day before is out), phone 6.00, sundry 15.00
    //   201: dining 40.00 (an unsettled stay's, counted by room)
    //   202: room fee 300.00, phone 20.00 at 23:59:00 (the end bound, in), dining 50.00
    //   301: sundry 100.00 + 8.00 of two guests; 12.00 at 23:59:30 is out
    //   totals 480.00 + 38.00 + 120.00 + 168.00 = 806.00
    void reportDay_data()
    {
        QTest::addColumn<bool>("business");
        QTest::newRow("d_kfhzb2") << false;
        QTest::newRow("d_kfhzb") << true;
    }
    void reportDay()
    {
        QFETCH(bool, business);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        fixtures::Hotel h(database.sqlca());
        build(h);
        QVERIFY(h.ok());
        dw::DataStore store(business ? room_takings::d_kfhzb() : room_takings::d_kfhzb2());
        const QStringList expected{
            "101 标准间: 0.00 12.00 30.00 45.00 87.00",  "102 标准间: 0.00 0.00 0.00 0.00 0.00",
            "103 标准间: 180.00 6.00 0.00 15.00 201.00", "201 豪华间: 0.00 0.00 40.00 0.00 40.00",
            "202 豪华间: 300.00 20.00 50.00 0.00 370.00", "301 特价间: 0.00 0.00 0.00 108.00 108.00"};
        for (int run = 0; run < 2; ++run) {
            QVERIFY(room_takings::build(database.sqlca(), daySpan(), heading(), store));
            QCOMPARE(rows(store), expected);
            QCOMPARE(totals(store), QStringLiteral("480.00 38.00 120.00 168.00 806.00"));
        }
        const QString title = business ? QStringLiteral("测试酒店客房营业汇总报表") : QStringLiteral("测试酒店客房消费汇总报表");
        QCOMPARE(header(store), (QStringList{title, QStringLiteral("报表时间:从26-03-10 00:00到26-03-10 23:59"),
                                             QStringLiteral("打印时间:2026-03-11 08:00")}));

        // The day before: the room fees of 101 and 103 and 101's first call, 408.00 in all.
        QVERIFY(room_takings::build(database.sqlca(), {at(kDayBefore, 0, 0), at(kDayBefore, 23, 59)}, heading(), store));
        QCOMPARE(totals(store), QStringLiteral("400.00 8.00 0.00 0.00 408.00"));
    }

    // On a bare hotel of three rooms: a span that holds nothing gives three rows of zeros; a
    // sundry 20.00 at the end bound counts, a dining 15.50 a minute before the start does not; a
    // room name that is no room of the hotel shows nowhere; a start after the end holds nothing.
    void bounds_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("totals");
        const QDate day(2026, 5, 3);
        const QStringList zeros{"A1 标准间: 0.00 0.00 0.00 0.00 0.00", "A2 标准间: 0.00 0.00 0.00 0.00 0.00",
                                "A3 : 0.00 0.00 0.00 0.00 0.00"};
        QTest::newRow("a day without postings") << at(day.addDays(-2), 0, 0) << at(day.addDays(-2), 23, 59) << zeros
                                                << QStringLiteral("0.00 0.00 0.00 0.00 0.00");
        QStringList sundryIn = zeros;
        sundryIn[1] = QStringLiteral("A2 标准间: 0.00 0.00 0.00 20.00 20.00");
        QTest::newRow("the day: end bound in, a minute before out")
            << at(day, 0, 0) << at(day, 23, 59) << sundryIn << QStringLiteral("0.00 0.00 0.00 20.00 20.00");
        QTest::newRow("start after end") << at(day, 23, 59) << at(day, 0, 0) << zeros
                                         << QStringLiteral("0.00 0.00 0.00 0.00 0.00");
    }
    void bounds()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(QStringList, expected);
        QFETCH(QString, totals);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        const QDate day(2026, 5, 3);
        fixtures::Hotel h(database.sqlca());
        // A3 has no room type.
        h.type(QStringLiteral("标准间")).floor(QStringLiteral("一楼")).room(QStringLiteral("A2")).room(QStringLiteral("A1"))
            .room(QStringLiteral("A3"), {.type = QString()});
        h.guest(QStringLiteral("甲"))
            .sundry(QStringLiteral("商务费"), Money::fromCents(2000), {.room = QStringLiteral("A2"), .when = at(day, 23, 59)})
            .diningLine(QStringLiteral("甲"), QStringLiteral("A2"), Money::fromCents(1550), {.when = at(day.addDays(-1), 23, 59)})
            .sundry(QStringLiteral("会场费"), Money::fromYuan(70), {.room = QStringLiteral("Z9"), .when = at(day, 12, 0)});
        QVERIFY(h.ok());
        // A room fee posted under a room name the hotel has no room of.
        Transaction &t = database.sqlca();
        QVERIFY(t.execute(QStringLiteral("INSERT INTO jd_gffb (fjh, ff, rzrq, gfrq) VALUES ('Z9', 90, ?, ?)"),
                          {Dialect::canonical(at(day, 12, 0)), Dialect::canonical(at(day, 12, 0))}));
        QVERIFY(t.commit());
        dw::DataStore store(room_takings::d_kfhzb2());
        QVERIFY(room_takings::build(database.sqlca(), {start, end}, heading(), store));
        QCOMPARE(rows(store), expected);
        QCOMPARE(::totals(store), totals);
    }

    // A read that fails leaves the report without rows, its header set, and the database's text.
    void failedRead()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        fixtures::Hotel h(database.sqlca());
        build(h);
        QVERIFY(h.ok());
        Transaction &t = database.sqlca();
        dw::DataStore store(room_takings::d_kfhzb());
        QVERIFY(room_takings::build(t, daySpan(), heading(), store));
        QVERIFY(t.execute(QStringLiteral("DROP TABLE u_cyfqd")));
        QVERIFY(t.commit());
        QVERIFY(!room_takings::build(t, daySpan(), heading(), store));
        QVERIFY(!t.sqlerrtext.isEmpty());
        QCOMPARE(store.rowCount(), 0);
        QCOMPARE(header(store).first(), QStringLiteral("测试酒店客房营业汇总报表"));
    }
};

QTEST_MAIN(TestRoomTakings)
#include "tst_room_takings.moc"
