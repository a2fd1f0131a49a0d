/*
 * Runs aggregate queries against the data that build() lays down and compares the results with
 * amounts known in advance, so that report tests can lean on those amounts. figures_data()
 * supplies the query, its bind values in placeholder order and the expected amount; figures() runs
 * once per row on a newly constructed database. oddRows() counts the deliberately irregular rows.
 * Both slots check h.ok() before querying, so a failed build is reported with its own error and
 * not as a wrong figure.
 */
#include "hotel_builder.h"
#include "platform/money.h"
#include "report_fixture.h"
#include "test_database.h"

#include <QTest>

using namespace report_fixture;

namespace {

// The outer query sees the column names of the first branch, so ff and rzrq of jd_gffb are summed
// and filtered as je and rq. UNION ALL keeps charges that are equal in all three columns; plain
// UNION would merge them and lower the sum.
const QString kCharges = QStringLiteral(
    "SELECT SUM(je) FROM (SELECT fjh, je, rq FROM u_dhfqd UNION ALL SELECT fjh, je, rq FROM u_cyfqd "
    "UNION ALL SELECT fjh, je, rq FROM 杂费详单表 UNION ALL SELECT fjh, ff, rzrq FROM jd_gffb) c "
    "WHERE rq BETWEEN ? AND ?");

} // namespace

// The header's hand figures, read back by bare SQL, so that tests may rely on them.
class TestReportFixture : public QObject {
    Q_OBJECT

private slots:
    void figures_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("binds");
        QTest::addColumn<QString>("expected");
        const QVariantList day{daySpan().start, daySpan().end};
        const QVariantList before{at(kDayBefore, 0, 0), at(kDayBefore, 23, 59)};
        QTest::newRow("charges of the day") << kCharges << day << QStringLiteral("806.00");
        QTest::newRow("charges of the day before") << kCharges << before << QStringLiteral("408.00");
        // The room filter goes in ahead of the two placeholders, so the binds keep their order. It
        // can name fjh because each branch of the union selects it.
        QTest::newRow("charges of 202 (23:59:00 in)")
            << QString(kCharges).replace(QStringLiteral("WHERE "), QStringLiteral("WHERE fjh = '202' AND ")) << day
            << QStringLiteral("370.00");
        QTest::newRow("settled by check-out")
            << QStringLiteral("SELECT SUM(应付价格) FROM 客房客人入住历史表 WHERE 已结账 = 1 AND 退房时间 BETWEEN ? AND ?") << day
            << QStringLiteral("1830.00");
        QTest::newRow("settled by settlement")
            << QStringLiteral("SELECT SUM(应付价格) FROM 客房客人入住历史表 WHERE 已结账 = 1 AND 结帐时间 BETWEEN ? AND ?") << day
            << QStringLiteral("1830.00");
        // A half-open range from midnight to midnight. It yields 50.00 more than the 1830.00 found
        // over daySpan(), so the two spans do not pick the same rows.
        QTest::newRow("settled on the calendar day")
            << QStringLiteral("SELECT SUM(应付价格) FROM 客房客人入住历史表 WHERE 已结账 = 1 AND 退房时间 >= ? AND 退房时间 < ?")
            << QVariantList{at(kDay, 0, 0), at(kDay.addDays(1), 0, 0)} << QStringLiteral("1880.00");
        QTest::newRow("standard rooms") << QStringLiteral(
            "SELECT SUM(应付价格) FROM 客房客人入住历史表 WHERE 已结账 = 1 AND 规格名称 = '标准间' AND 退房时间 BETWEEN ? AND ?")
                                        << day << QStringLiteral("1130.00");
        QTest::newRow("unsettled") << QStringLiteral("SELECT SUM(应付价格) FROM 客房客人入住历史表 WHERE 已结账 = 0")
                                   << QVariantList{} << QStringLiteral("300.00");
        // A null rzrq fails BETWEEN, so this 150.00 is in none of the kCharges sums.
        QTest::newRow("room fee without rzrq") << QStringLiteral("SELECT SUM(ff) FROM jd_gffb WHERE rzrq IS NULL")
                                               << QVariantList{} << QStringLiteral("150.00");
        QTest::newRow("room-fee totals") << QStringLiteral("SELECT SUM(zff) FROM jd_gffzb") << QVariantList{}
                                         << QStringLiteral("1030.00");
        QTest::newRow("sundry without a name") << QStringLiteral("SELECT SUM(je) FROM 杂费详单表 WHERE xmmc IS NULL")
                                               << QVariantList{} << QStringLiteral("8.00");
        QTest::newRow("open extras") << QStringLiteral("SELECT SUM(餐饮费) FROM 附加费用表 WHERE 结账 = 0 AND 结账日期 IS NULL")
                                     << QVariantList{} << QStringLiteral("40.00");
        QTest::newRow("one-card part") << QStringLiteral("SELECT SUM(ykt) FROM 客人信息表 WHERE 付费方式 = 7")
                                       << QVariantList{} << QStringLiteral("300.00");
        QTest::newRow("paid-off sign bill")
            << QStringLiteral("SELECT SUM(签单金额) FROM 签单结账表 WHERE 已结账 = 1 AND 结账日期 = ?")
            << QVariantList{at(kDay, 16, 0)} << QStringLiteral("150.00");
    }

    void figures()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, binds);
        QFETCH(QString, expected);
        TestDatabase database;
        // Built on database.sqlca(), so database is declared first and destroyed last.
        fixtures::Hotel h(database.sqlca());
        build(h);
        QVERIFY2(h.ok(), qPrintable(h.error()));
        // Compared as text after passing through Money, which is why the expected strings carry
        // two decimals.
        QCOMPARE(Money::fromVariant(database.scalar(sql, binds)).toPlain(), expected);
    }

    // The rows whose columns are null or missing on purpose.
    void oddRows()
    {
        TestDatabase database;
        fixtures::Hotel h(database.sqlca());
        build(h);
        QVERIFY2(h.ok(), qPrintable(h.error()));
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 折扣 IS NULL")).toInt(), 1);
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 实住天数 IS NULL")).toInt(), 1);
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 实住天数 = 0")).toInt(), 1);
        // One stay has no guest record: an inner join on 客人编号 would drop it from a report.
        QCOMPARE(database
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住历史表 h WHERE NOT EXISTS "
                                            "(SELECT 1 FROM 客人信息表 g WHERE g.客人编号 = h.客人编号)"))
                     .toInt(),
                 1);
        // Two stays share this guest number, so it does not identify a single stay.
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 客人编号 = '26-03-10002'")).toInt(), 2);
    }
};

QTEST_MAIN(TestReportFixture)
#include "tst_report_fixture.moc"
