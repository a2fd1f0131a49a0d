#include "frontdesk/room_views/room_graph_chart.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

using room_graph::Drawing;

namespace {

const QString kTitle = QStringLiteral("客房统计图表");
const QString kValueTitle = QStringLiteral("入住天数");

// Qt Charts measures a text by its own font alone: with a font that lacks Chinese the taller
// lines of the fallback are measured short and the axis titles are cut to an ellipsis. A
// family that has the glyphs measures them as drawn.
QFont chineseFont(QFont font)
{
    if (QFontDatabase::writingSystems(QFontInfo(font).family()).contains(QFontDatabase::SimplifiedChinese))
        return font;
    const QStringList families = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    QString family = families.value(0);
    for (const QString &candidate : families) {
        if (candidate.contains(QLatin1String("Sans")) && candidate.endsWith(QLatin1String(" SC"))) {
            family = candidate;
            break;
        }
    }
    if (!family.isEmpty())
        font.setFamily(family);
    return font;
}

template <typename T>
void useChineseFonts(T *axis)
{
    axis->setTitleFont(chineseFont(axis->titleFont()));
    axis->setLabelsFont(chineseFont(axis->labelsFont()));
}

bool stacked(Drawing d)
{
    return d == Drawing::StackedBar || d == Drawing::StackedColumn;
}

bool horizontal(Drawing d)
{
    return d == Drawing::Bar || d == Drawing::StackedBar;
}

// The largest value the values axis must reach: of one cell, or of a category's stack.
qint64 largest(const room_graph::Chart &data, bool stack)
{
    qint64 top = 0;
    for (int c = 0; c < data.categories.size(); ++c) {
        qint64 sum = 0;
        for (int s = 0; s < data.series.size(); ++s) {
            const qint64 v = data.days[s][c];
            sum += stack ? qMax<qint64>(v, 0) : 0;
            top = qMax(top, stack ? sum : v);
        }
    }
    return top;
}

QValueAxis *valueAxis(qint64 top)
{
    auto *axis = new QValueAxis;
    axis->setTitleText(kValueTitle);
    axis->setRange(0, top > 0 ? double(top) : 1.0);
    axis->applyNiceNumbers();
    axis->setLabelFormat(QStringLiteral("%g"));
    useChineseFonts(axis);
    return axis;
}

QBarCategoryAxis *categoryAxis(const room_graph::Chart &data, const QString &label)
{
    auto *axis = new QBarCategoryAxis;
    axis->setTitleText(label);
    axis->append(data.categories);
    useChineseFonts(axis);
    return axis;
}

} // namespace

RoomGraphChart::RoomGraphChart()
{
    setObjectName(QStringLiteral("gr_1"));
    setTitle(kTitle);
    setTitleFont(chineseFont(titleFont()));
    legend()->setAlignment(Qt::AlignRight);
    legend()->setFont(chineseFont(legend()->font()));
}

void RoomGraphChart::draw(int code, const room_graph::Chart &data, const QString &categoryLabel,
                          const QString &seriesLabel)
{
    clear();
    m_drawing = room_graph::drawingOf(code);
    // The legend's first line names what it lists: an empty series with an invisible mark.
    m_legendTitle = new QLineSeries;
    m_legendTitle->setName(m_drawing == Drawing::Pie ? categoryLabel : seriesLabel);
    addSeries(m_legendTitle);
    for (QLegendMarker *marker : legend()->markers(m_legendTitle)) {
        marker->setBrush(Qt::transparent);
        marker->setPen(QPen(Qt::transparent));
        QFont bold = marker->font();
        bold.setBold(true);
        marker->setFont(bold);
    }
    switch (m_drawing) {
    case Drawing::Bar:
    case Drawing::Column:
    case Drawing::StackedBar:
    case Drawing::StackedColumn:
        drawBars(data, categoryLabel);
        break;
    case Drawing::Area:
    case Drawing::Line:
    case Drawing::Scatter:
        drawPoints(data, categoryLabel);
        break;
    case Drawing::Pie:
        drawPie(data);
        break;
    }
}

QString RoomGraphChart::categoryAxisTitle() const
{
    for (QAbstractAxis *axis : axes()) {
        if (qobject_cast<QBarCategoryAxis *>(axis))
            return axis->titleText();
    }
    return {};
}

QString RoomGraphChart::valueAxisTitle() const
{
    for (QAbstractAxis *axis : axes()) {
        if (qobject_cast<QValueAxis *>(axis))
            return axis->titleText();
    }
    return {};
}

QString RoomGraphChart::legendTitle() const
{
    return m_legendTitle ? m_legendTitle->name() : QString();
}

QList<QAbstractSeries *> RoomGraphChart::drawn() const
{
    QList<QAbstractSeries *> shown = series();
    shown.removeAll(m_legendTitle);
    return shown;
}

void RoomGraphChart::clear()
{
    removeAllSeries();
    m_legendTitle = nullptr;
    for (QAbstractAxis *axis : axes()) {
        removeAxis(axis);
        delete axis;
    }
}

void RoomGraphChart::drawBars(const room_graph::Chart &data, const QString &categoryLabel)
{
    QAbstractBarSeries *bars = nullptr;
    switch (m_drawing) {
    case Drawing::Bar:
        bars = new QHorizontalBarSeries;
        break;
    case Drawing::StackedBar:
        bars = new QHorizontalStackedBarSeries;
        break;
    case Drawing::StackedColumn:
        bars = new QStackedBarSeries;
        break;
    default:
        bars = new QBarSeries;
        break;
    }
    for (int s = 0; s < data.series.size(); ++s) {
        auto *set = new QBarSet(data.series[s]);
        for (const qint64 v : data.days[s])
            set->append(double(v));
        bars->append(set);
    }
    addSeries(bars);
    QBarCategoryAxis *categories = categoryAxis(data, categoryLabel);
    QValueAxis *values = valueAxis(largest(data, stacked(m_drawing)));
    addAxis(categories, horizontal(m_drawing) ? Qt::AlignLeft : Qt::AlignBottom);
    addAxis(values, horizontal(m_drawing) ? Qt::AlignBottom : Qt::AlignLeft);
    bars->attachAxis(categories);
    bars->attachAxis(values);
}

void RoomGraphChart::drawPoints(const room_graph::Chart &data, const QString &categoryLabel)
{
    QBarCategoryAxis *categories = categoryAxis(data, categoryLabel);
    QValueAxis *values = valueAxis(largest(data, false));
    addAxis(categories, Qt::AlignBottom);
    addAxis(values, Qt::AlignLeft);
    for (int s = 0; s < data.series.size(); ++s) {
        QXYSeries *points = m_drawing == Drawing::Scatter ? static_cast<QXYSeries *>(new QScatterSeries)
                                                          : static_cast<QXYSeries *>(new QLineSeries);
        for (int c = 0; c < data.categories.size(); ++c)
            points->append(c, double(data.days[s][c]));
        QAbstractSeries *shown = points;
        auto *area = m_drawing == Drawing::Area ? new QAreaSeries(static_cast<QLineSeries *>(points)) : nullptr;
        if (area)
            shown = area;
        shown->setName(data.series[s]);
        addSeries(shown);
        shown->attachAxis(categories);
        shown->attachAxis(values);
        // The areas overlap: each lets those behind it show through (its colour is the theme's
        // once it is in the chart).
        if (area) {
            QColor fill = area->color();
            fill.setAlpha(150);
            area->setColor(fill);
        }
    }
}

void RoomGraphChart::drawPie(const room_graph::Chart &data)
{
    // One ring per series value, from the middle out; the slices are the categories.
    const qsizetype rings = data.series.size();
    for (qsizetype s = 0; s < rings; ++s) {
        auto *pie = new QPieSeries;
        pie->setName(data.series[s]);
        pie->setHoleSize(0.9 * double(s) / double(rings));
        pie->setPieSize(0.9 * double(s + 1) / double(rings));
        for (int c = 0; c < data.categories.size(); ++c)
            pie->append(data.categories[c], double(data.days[s][c]));
        addSeries(pie);
        if (s == 0)
            continue;
        // A category has the colour of the innermost ring in every ring, and the legend names it once.
        const QList<QPieSlice *> first = qobject_cast<QPieSeries *>(drawn().value(0))->slices();
        const QList<QPieSlice *> slices = pie->slices();
        for (qsizetype c = 0; c < slices.size() && c < first.size(); ++c)
            slices[c]->setColor(first[c]->color());
        for (QLegendMarker *marker : legend()->markers(pie))
            marker->setVisible(false);
    }
}
