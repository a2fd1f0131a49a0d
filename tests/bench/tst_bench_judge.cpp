// The judges a benchmark's floors stand before: a form of a floor that fails in its rounds is a
// failure said like any other, and a floor written as a list's least SQL that is slower than the
// list at the median beyond the noise of equal work, or in every round, is no least SQL; a row held
// to a bound of its own is judged by its time against it, not by its ratio.
#include "bench_support.h"

#include <QTest>

namespace {

// Rounds of a list against its floor of `floorMs` whose ratios (list ÷ floor) are those given.
bench::Timing timed(const QList<double> &ratios, double floorMs = 10.0)
{
    QList<double> list;
    QList<double> floor;
    for (const double ratio : ratios) {
        list << floorMs * ratio;
        floor << floorMs;
    }
    return {bench::mediansOf(list, floor), 1};
}

} // namespace

class BenchJudgeTest : public QObject {
    Q_OBJECT
private slots:
    // First: nothing is said before it.
    void aFailingFormIsSaid()
    {
        QVERIFY(!bench::failureSaid());
        const int fastest = bench::fastestForm(QStringLiteral("SQLite"), QStringLiteral("the list"), 3, [] {},
                                               {{QStringLiteral("apart"), [] { return true; }},
                                                {QStringLiteral("joined"), [] { return false; }}});
        QCOMPARE(fastest, 0);
        QVERIFY(bench::failureSaid());
    }

    void leastSqlJudged_data()
    {
        QTest::addColumn<QList<double>>("ratios");
        QTest::addColumn<double>("floorMs");
        QTest::addColumn<double>("boundMs");
        QTest::addColumn<bool>("fails");
        QTest::newRow("at its floor") << QList<double>{0.95, 1.0, 1.1, 0.97, 1.02} << 10.0 << 0.0 << false;
        QTest::newRow("slower at the median, faster in a round") << QList<double>{0.8, 0.85, 1.2, 0.7, 0.88} << 10.0 << 0.0 << true;
        QTest::newRow("slower in every round") << QList<double>{0.95, 0.96, 0.97, 0.98, 0.99} << 10.0 << 0.0 << true;
        QTest::newRow("above the limit") << QList<double>{1.6, 1.7, 1.8} << 10.0 << 0.0 << true;
        QTest::newRow("far above the limit, within its bound") << QList<double>{8.0, 8.5, 9.0} << 0.05 << 10.0 << false;
        QTest::newRow("over its bound") << QList<double>{8.0, 8.5, 9.0} << 2.0 << 10.0 << true;
        QTest::newRow("within a bound above an operator's wait") << QList<double>{1.0, 1.1, 1.2} << 1.0 << 150.0 << true;
        QTest::newRow("within its bound, slower in every round") << QList<double>{0.95, 0.96, 0.97} << 1.0 << 10.0 << true;
    }
    void leastSqlJudged()
    {
        QFETCH(QList<double>, ratios);
        QFETCH(double, floorMs);
        QFETCH(double, boundMs);
        QFETCH(bool, fails);
        bool failed = false;
        bench::judgeLeast(QStringLiteral("SQLite"), QStringLiteral("the list"), QString(), true, timed(ratios, floorMs), failed,
                          boundMs);
        QCOMPARE(failed, fails);
    }
};

QTEST_MAIN(BenchJudgeTest)
#include "tst_bench_judge.moc"
