/*
 * Draws one small fixed table through RoomGraphChart and inspects the Qt series, axes and titles
 * that come out. Each data row pairs a type code with the series class, the number of series and
 * the least top of the values axis expected for it. The checks branch on the class actually drawn,
 * because bars, pies, areas and point series give out their values through different interfaces. A
 * separate case draws an empty table to see which titles survive without data.
 */
#include "frontdesk/room_views/room_graph_chart.h"

#include <QAbstractBarSeries>
#include <QAreaSeries>
#include <QBarSet>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QTest>
#include <QValueAxis>

// What each chart type draws of two series over three categories, and the values axis that
// must hold the largest bar, or the largest stack of a stacked type.
namespace {

// 标准间: 2, 0, 5; 豪华间: 1, 3, 4 over 101, 102, 103.
room_graph::Chart twoSeries()
{
    // The days are indexed by series first and category second, so days[1][2] is 4, the days of
    // 豪华间 in 103. The expected values further down rely on this order.
    room_graph::Chart data;
    data.categories = {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")};
    data.series = {QStringLiteral("标准间"), QStringLiteral("豪华间")};
    data.days = {{2, 0, 5}, {1, 3, 4}};
    return data;
}

// Gives null when no axis is a QValueAxis, which is how the pie case shows that it has none.
QValueAxis *valueAxisOf(const QChart &chart)
{
    for (QAbstractAxis *axis : chart.axes()) {
        if (auto *values = qobject_cast<QValueAxis *>(axis))
            return values;
    }
    return nullptr;
}

} // namespace

class TestRoomGraphChart : public QObject {
    Q_OBJECT
private slots:
    void typesDrawTheirSeries_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("seriesClass");
        QTest::addColumn<int>("seriesCount");  // bar types: one series of a set per series value
        QTest::addColumn<int>("valueTop");      // the values axis reaches at least this
        // The largest single value is 5, while the stacks are 3, 3 and 9, the last being 5 + 4
        // over 103. A top of 0 marks a type without a values axis.
        QTest::newRow("column, 9") << 9 << "QBarSeries" << 1 << 5;
        QTest::newRow("bar, 2") << 2 << "QHorizontalBarSeries" << 1 << 5;
        QTest::newRow("stacked column, 10") << 10 << "QStackedBarSeries" << 1 << 9;
        QTest::newRow("stacked bar as solids, 6") << 6 << "QHorizontalStackedBarSeries" << 1 << 9;
        QTest::newRow("line, 12") << 12 << "QLineSeries" << 2 << 5;
        QTest::newRow("3-D area, 15") << 15 << "QAreaSeries" << 2 << 5;
        QTest::newRow("scatter, 14") << 14 << "QScatterSeries" << 2 << 5;
        QTest::newRow("3-D pie, 17") << 17 << "QPieSeries" << 2 << 0;
    }
    void typesDrawTheirSeries()
    {
        QFETCH(int, code);
        QFETCH(QString, seriesClass);
        QFETCH(int, seriesCount);
        QFETCH(int, valueTop);
        RoomGraphChart chart;
        // Another type is drawn first on the same chart, so a series left behind by it would spoil
        // the count or the class checked below.
        chart.draw(7, twoSeries(), QStringLiteral("房间编号"), QStringLiteral("房间规格"));
        chart.draw(code, twoSeries(), QStringLiteral("房间编号"), QStringLiteral("房间规格"));

        // Nothing of the earlier drawing is left.
        const QList<QAbstractSeries *> drawn = chart.drawn();
        QCOMPARE(drawn.size(), seriesCount);
        for (QAbstractSeries *series : drawn)
            QCOMPARE(QString::fromLatin1(series->metaObject()->className()), seriesClass);
        // Bars must be tried before the branches that use drawn.at(1): both series share one bar
        // series there, as two sets, and index 1 would be out of range.
        if (auto *bars = qobject_cast<QAbstractBarSeries *>(drawn.first())) {
            QCOMPARE(bars->count(), 2);
            QCOMPARE(bars->barSets().at(1)->label(), QStringLiteral("豪华间"));
            QCOMPARE(bars->barSets().at(1)->at(2), 4.0);
        } else if (auto *pie = qobject_cast<QPieSeries *>(drawn.first())) {
            // A pie has one ring per series and one slice per category. The zero of 102 keeps its
            // slice, so the first ring counts three, and 103 stays at index 2.
            QCOMPARE(pie->count(), 3);
            QCOMPARE(pie->slices().at(2)->label(), QStringLiteral("103"));
            QCOMPARE(pie->slices().at(2)->value(), 5.0);
            // The legend's colours hold for every ring.
            QCOMPARE(qobject_cast<QPieSeries *>(drawn.at(1))->slices().at(2)->color(), pie->slices().at(2)->color());
        } else if (auto *area = qobject_cast<QAreaSeries *>(drawn.at(1))) {
            QCOMPARE(area->upperSeries()->at(1), QPointF(1, 3));
        } else {
            // The x of a point is the category's index: 豪华间 has 3 days in 102, giving (1, 3). The
            // class name compared above makes the cast valid, since line and scatter series both
            // derive from QXYSeries.
            QCOMPARE(static_cast<QXYSeries *>(drawn.at(1))->at(1), QPointF(1, 3));
        }

        QValueAxis *values = valueAxisOf(chart);
        QCOMPARE(values != nullptr, valueTop > 0);
        if (values) {
            // Only a lower bound is asked of the top, leaving the axis free to round up; the
            // bottom must be exactly 0.
            QVERIFY2(values->max() >= valueTop, qPrintable(QString::number(values->max())));
            QCOMPARE(values->min(), 0.0);
            QCOMPARE(chart.valueAxisTitle(), QStringLiteral("入住天数"));
            QCOMPARE(chart.categoryAxisTitle(), QStringLiteral("房间编号"));
        }
        // The legend names what it lists: the series, or a pie's categories.
        QCOMPARE(chart.legendTitle(), code == 17 ? QStringLiteral("房间编号") : QStringLiteral("房间规格"));
    }

    // Nothing read: no series, the axes still titled from the lists.
    void emptyChartKeepsItsLabels()
    {
        RoomGraphChart chart;
        chart.draw(9, {}, QStringLiteral("入住时间"), QStringLiteral("营业收入"));
        // Either outcome is accepted: no series at all, or one bar series without sets.
        QVERIFY(chart.drawn().size() <= 1);
        if (!chart.drawn().isEmpty())
            QCOMPARE(qobject_cast<QAbstractBarSeries *>(chart.drawn().first())->count(), 0);
        QCOMPARE(chart.title(), QStringLiteral("客房统计图表"));
        QCOMPARE(chart.categoryAxisTitle(), QStringLiteral("入住时间"));
        QCOMPARE(chart.valueAxisTitle(), QStringLiteral("入住天数"));
        QCOMPARE(chart.legendTitle(), QStringLiteral("营业收入"));
    }
};

QTEST_MAIN(TestRoomGraphChart)
#include "tst_room_graph_chart.moc"
