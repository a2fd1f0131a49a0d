#pragma once

#include "platform/dw_definition.h"

#include <QChart>
#include <QStringList>
#include <QVector>

class QLineSeries;

namespace dw {

class DataStore;

// What a chart shows: a value per category and series.
struct ChartData {
    QStringList categories;
    QStringList series;
    QVector<QVector<double>> values;  // [series][category], 0 where no row has both
};

// The shown rows of `store` as `chart` presents them: categories and series in the order of
// their first row (as the columns display them), the values of rows with the same category and
// series added up, a null value counting 0. Without a series column the rows form one series,
// named by the value column's heading, as do the rows whose series value is empty (a legend
// entry always has a name). No rows: no series.
ChartData chartData(const DataStore &store, const ChartPresentation &chart);

// A chart of one kind: the presentation's title, the category axis and the values axis with
// their titles (the values axis from 0, holding the largest value or stack), and a legend
// whose first line names what it lists: the series, or, for a pie, the categories (one ring per
// series, from the middle out).
class Chart : public QChart {
    Q_OBJECT
public:
    // Paper: fonts sized in pixels at 96 dpi, so that a painter's scale sizes them like the rest
    // of a printed page. Screen: fonts in points.
    enum class Fonts { Screen, Paper };
    explicit Chart(Fonts fonts = Fonts::Screen);

    // Replaces what the chart shows.
    void draw(const ChartPresentation &presentation, const ChartData &data);

    ChartPresentation::Kind kind() const { return m_kind; }
    QString categoryAxisTitle() const;
    QString valueAxisTitle() const;
    QString legendTitle() const;
    // The series drawn, without the legend's title line.
    QList<QAbstractSeries *> drawn() const;

private:
    QFont fitted(QFont font) const;
    template <typename Axis>
    void fitFonts(Axis *axis) const;
    void clear();
    void drawBars(const ChartPresentation &presentation, const ChartData &data);
    void drawPoints(const ChartPresentation &presentation, const ChartData &data);
    void drawPie(const ChartData &data);

    Fonts m_fonts;
    ChartPresentation::Kind m_kind = ChartPresentation::Kind::Column;
    QLineSeries *m_legendTitle = nullptr;  // owned by the chart
};

} // namespace dw
