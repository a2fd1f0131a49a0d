// The judges a benchmark's floors stand before: a form of a floor that fails in its rounds is a
// failure said like any other, and a floor written as a list's least SQL that is slower than the
// list at the median beyond the noise of equal work, or in every round, is no least SQL.
#include "bench_support.h"

#include <QTest>

namespace {

// Rounds of a list against its floor whose ratios (list ÷ floor) are those given.
bench::Timing timed(const QList<double> &ratios)
{
    QList<double> list;
    QList<double> floor;
    for (const double ratio : ratios) {
        list << 10.0 * ratio;
        floor << 10.0;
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
        QTest::addColumn<bool>("fails");
        QTest::newRow("at its floor") << QList<double>{0.95, 1.0, 1.1, 0.97, 1.02} << false;
        QTest::newRow("slower at the median, faster in a round") << QList<double>{0.8, 0.85, 1.2, 0.7, 0.88} << true;
        QTest::newRow("slower in every round") << QList<double>{0.95, 0.96, 0.97, 0.98, 0.99} << true;
        QTest::newRow("above the limit") << QList<double>{1.6, 1.7, 1.8} << true;
    }
    void leastSqlJudged()
    {
        QFETCH(QList<double>, ratios);
        QFETCH(bool, fails);
        bool failed = false;
        bench::judgeLeast(QStringLiteral("SQLite"), QStringLiteral("the list"), QString(), true, timed(ratios), failed);
        QCOMPARE(failed, fails);
    }
};

QTEST_MAIN(BenchJudgeTest)
#include "tst_bench_judge.moc"
