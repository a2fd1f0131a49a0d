/*
 * Adds a store's rows up into a table of categories by series and draws that table with Qt Charts.
 * chartData builds the table from the texts the columns display; Chart::draw then empties the
 * chart, adds the legend's title entry and hands the table to the bar, point or pie routine its
 * kind calls for. The chart keeps no link to the store, so changed rows need a new table and
 * another draw. The drawing routines rely on the table being rectangular, with one value per
 * category in each series, and on the kind that draw has stored beforehand.
 */
#include "platform/dw_chart.h"

#include "platform/dw_bands.h"
#include "platform/dw_format.h"
#include "platform/dw_store.h"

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

namespace dw {

using Kind = ChartPresentation::Kind;

namespace {

// The text a row shows in a column; a column the definition lacks gives an empty text.
QString shownText(const DataStore &store, int row, const QString &column)
{
    const Column *c = store.definition().findColumn(column);
    return c ? displayText(*c, store.item(row, column)) : QString();
}

// Finds a text's position, appending it when it is new, so positions follow first appearance and
// stay fixed. "A", "B", "A" give 0, 1, 0 and a list of two. The search is linear, which suits the
// few names a chart can show.
int indexOf(QStringList &list, const QString &text)
{
    qsizetype i = list.indexOf(text);
    if (i < 0) {
        list.append(text);
        i = list.size() - 1;
    }
    return int(i);
}

// Qt Charts measures a text by its own font alone: with a font that lacks Chinese the taller
// lines of the fallback are measured short and the axis titles are cut to an ellipsis. A
// family that has the glyphs measures them as drawn.
QFont chineseFont(QFont font)
{
    // QFontInfo tells the family really in use, which may differ from the one the font asks for.
    if (QFontDatabase::writingSystems(QFontInfo(font).family()).contains(QFontDatabase::SimplifiedChinese))
        return font;
    const QStringList families = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    // The first family with Chinese is the fallback if no name matches below. It is empty when the
    // system has none, and the font then stays as it came.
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

bool stacked(Kind k)
{
    return k == Kind::StackedBar || k == Kind::StackedColumn;
}

bool horizontal(Kind k)
{
    // Bar kinds lie sideways and column kinds stand upright; drawBars places its axes by this.
    return k == Kind::Bar || k == Kind::StackedBar;
}

// The range the values axis must hold: every cell, or every category's stack, and 0.
std::pair<double, double> extent(const ChartData &data, bool stack)
{
    double low = 0;
    double top = 0;
    for (int c = 0; c < data.categories.size(); ++c) {
        double up = 0;
        double down = 0;
        for (int s = 0; s < data.series.size(); ++s) {
            const double v = data.values[s][c];
            // Positive and negative values pile up on opposite sides of zero, so they are summed
            // apart. 5, -2 and 3 in one category reach from -2 to 8, though their sum is 6.
            if (stack) {
                (v > 0 ? up : down) += v;
                top = qMax(top, up);
                low = qMin(low, down);
            } else {
                top = qMax(top, v);
                low = qMin(low, v);
            }
        }
    }
    // With no data or nothing but zeros both ends are 0, and the range becomes 0 to 1 so that the
    // axis has a length. Negative values alone keep 0 as the top.
    return {low, top > low ? top : low + 1.0};
}

} // namespace

ChartData chartData(const DataStore &store, const ChartPresentation &chart)
{
    ChartData data;
    // Null when the definition lacks the column. The values are then read as plain numbers and the
    // unnamed series takes the value axis title.
    const Column *value = store.definition().findColumn(chart.valueColumn);
    // Amounts add up in cents, exactly.
    const bool money = value && value->type == Type::Decimal;
    const QString oneSeries = value && !value->headingText.isEmpty() ? value->headingText : chart.valueAxisTitle;
    for (int row = 1; row <= store.rowCount(); ++row) {
        // Category and series are registered before the value is looked at, so a row with a null
        // value still shows its category and legend entry, with 0.
        const int c = indexOf(data.categories, shownText(store, row, chart.categoryColumn));
        // A row without a series value counts in the series named by the value.
        const QString series = chart.seriesColumn.isEmpty() ? QString() : shownText(store, row, chart.seriesColumn);
        const int s = indexOf(data.series, series.isEmpty() ? oneSeries : series);
        // A row brings in at most one new series, so a single append keeps the table level with
        // the names.
        if (s == data.values.size())
            data.values.append(QVector<double>());
        // Each line grows, not just this row's: when a third category turns up, the series seen
        // earlier get a 0 for it. New elements start at 0, which the addition below depends on.
        for (QVector<double> &line : data.values)
            line.resize(data.categories.size());
        const QVariant item = store.item(row, chart.valueColumn);
        if (item.isNull())
            continue;
        // Whole cents add without rounding error in a double: 0.10 and 0.20 go in as 10 and 20 and
        // come out as 0.30 after the one division at the end.
        data.values[s][c] += money ? double(item.value<Money>().cents()) : item.toDouble();
    }
    if (money) {
        for (QVector<double> &line : data.values) {
            for (double &v : line)
                v /= 100.0;
        }
    }
    return data;
}

Chart::Chart(Fonts fonts) : m_fonts(fonts)
{
    // Title and legend outlive a redraw, so their fonts are set once here; axes are made anew by
    // each draw and get theirs through fitFonts.
    setTitleFont(fitted(titleFont()));
    legend()->setAlignment(Qt::AlignRight);
    legend()->setFont(fitted(legend()->font()));
}

QFont Chart::fitted(QFont font) const
{
    font = chineseFont(font);
    // The family is chosen first and printedFont then changes the size alone, so both adjustments
    // hold on paper.
    return m_fonts == Fonts::Paper ? printedFont(font) : font;
}

template <typename Axis>
void Chart::fitFonts(Axis *axis) const
{
    axis->setTitleFont(fitted(axis->titleFont()));
    axis->setLabelsFont(fitted(axis->labelsFont()));
}

void Chart::draw(const ChartPresentation &presentation, const ChartData &data)
{
    // Must come first: it drops the old series and axes and resets m_legendTitle, which stays null
    // if the new presentation has no title for its legend.
    clear();
    m_kind = presentation.kind;
    setTitle(presentation.title);
    // The legend's first line names what it lists: an empty series with an invisible mark.
    const QString listed = m_kind == Kind::Pie ? presentation.categoryAxisTitle : presentation.seriesAxisTitle;
    if (!listed.isEmpty()) {
        // Added ahead of the data so that it heads the legend. Its markers can be fetched only
        // once the series is in the chart.
        m_legendTitle = new QLineSeries;
        m_legendTitle->setName(listed);
        addSeries(m_legendTitle);
        for (QLegendMarker *marker : legend()->markers(m_legendTitle)) {
            marker->setBrush(Qt::transparent);
            marker->setPen(QPen(Qt::transparent));
            QFont bold = marker->font();
            bold.setBold(true);
            marker->setFont(bold);
        }
    }
    switch (m_kind) {
    case Kind::Bar:
    case Kind::Column:
    case Kind::StackedBar:
    case Kind::StackedColumn:
        drawBars(presentation, data);
        break;
    case Kind::Area:
    case Kind::Line:
    case Kind::Scatter:
        drawPoints(presentation, data);
        break;
    case Kind::Pie:
        drawPie(data);
        break;
    }
}

QString Chart::categoryAxisTitle() const
{
    // Found by axis type, not by side, because sideways bars swap the two. A pie has no axes and
    // gives an empty title.
    for (QAbstractAxis *axis : axes()) {
        if (qobject_cast<QBarCategoryAxis *>(axis))
            return axis->titleText();
    }
    return {};
}

QString Chart::valueAxisTitle() const
{
    for (QAbstractAxis *axis : axes()) {
        if (qobject_cast<QValueAxis *>(axis))
            return axis->titleText();
    }
    return {};
}

QString Chart::legendTitle() const
{
    return m_legendTitle ? m_legendTitle->name() : QString();
}

QList<QAbstractSeries *> Chart::drawn() const
{
    QList<QAbstractSeries *> shown = series();
    // The title entry is a series to Qt but holds no data; callers, and drawPie looking for its
    // first ring, need it left out. A null pointer removes nothing.
    shown.removeAll(m_legendTitle);
    return shown;
}

void Chart::clear()
{
    // This deletes the series, the legend title among them, so the pointer to it must be cleared
    // right after.
    removeAllSeries();
    m_legendTitle = nullptr;
    for (QAbstractAxis *axis : axes()) {
        // Removing an axis hands its ownership back to the caller, hence the delete.
        removeAxis(axis);
        delete axis;
    }
}

void Chart::drawBars(const ChartPresentation &presentation, const ChartData &data)
{
    QAbstractBarSeries *bars = nullptr;
    switch (m_kind) {
    case Kind::Bar:
        bars = new QHorizontalBarSeries;
        break;
    case Kind::StackedBar:
        bars = new QHorizontalStackedBarSeries;
        break;
    case Kind::StackedColumn:
        bars = new QStackedBarSeries;
        break;
    default:
        bars = new QBarSeries;
        break;
    }
    for (int s = 0; s < data.series.size(); ++s) {
        auto *set = new QBarSet(data.series[s]);
        // A set's values are matched to the axis categories by position alone, which works because
        // each line of the table has an entry per category.
        for (const double v : data.values[s])
            set->append(v);
        bars->append(set);
    }
    addSeries(bars);
    auto *categories = new QBarCategoryAxis;
    categories->setTitleText(presentation.categoryAxisTitle);
    categories->append(data.categories);
    fitFonts(categories);
    auto *values = new QValueAxis;
    values->setTitleText(presentation.valueAxisTitle);
    const auto [low, top] = extent(data, stacked(m_kind));
    values->setRange(low, top);
    // Widens the range just set to round tick values, so it must follow setRange.
    values->applyNiceNumbers();
    values->setLabelFormat(QStringLiteral("%g"));
    fitFonts(values);
    addAxis(categories, horizontal(m_kind) ? Qt::AlignLeft : Qt::AlignBottom);
    addAxis(values, horizontal(m_kind) ? Qt::AlignBottom : Qt::AlignLeft);
    // Attaching works only when both the series and the axis already belong to the chart, so the
    // calls that add them stay above.
    bars->attachAxis(categories);
    bars->attachAxis(values);
}

void Chart::drawPoints(const ChartPresentation &presentation, const ChartData &data)
{
    auto *categories = new QBarCategoryAxis;
    categories->setTitleText(presentation.categoryAxisTitle);
    categories->append(data.categories);
    fitFonts(categories);
    auto *values = new QValueAxis;
    values->setTitleText(presentation.valueAxisTitle);
    // Points, lines and areas are drawn from their own values and never piled up, whatever the
    // kind.
    const auto [low, top] = extent(data, false);
    values->setRange(low, top);
    values->applyNiceNumbers();
    values->setLabelFormat(QStringLiteral("%g"));
    fitFonts(values);
    addAxis(categories, Qt::AlignBottom);
    addAxis(values, Qt::AlignLeft);
    for (int s = 0; s < data.series.size(); ++s) {
        QXYSeries *points = m_kind == Kind::Scatter ? static_cast<QXYSeries *>(new QScatterSeries)
                                                    : static_cast<QXYSeries *>(new QLineSeries);
        // A category axis centres its entries on 0, 1, 2 and so on, so the index as x puts a point
        // right over its category.
        for (int c = 0; c < data.categories.size(); ++c)
            points->append(c, data.values[s][c]);
        QAbstractSeries *shown = points;
        // The cast holds because the line above makes a QLineSeries for each kind but Scatter.
        // From here on the area, not its line, is what is named, added and attached.
        auto *area = m_kind == Kind::Area ? new QAreaSeries(static_cast<QLineSeries *>(points)) : nullptr;
        if (area) {
            // An area does not own its line: it goes with the area.
            points->setParent(area);
            shown = area;
        }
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

void Chart::drawPie(const ChartData &data)
{
    // One ring per series value, from the middle out; the slices are the categories.
    const qsizetype rings = data.series.size();
    // The outer 0.9 of the room is shared out evenly: with two series the first fills 0 to 0.45
    // and the second is a ring from 0.45 to 0.9. Without series the loop doesn't run, so nothing
    // is divided by zero.
    for (qsizetype s = 0; s < rings; ++s) {
        auto *pie = new QPieSeries;
        pie->setName(data.series[s]);
        pie->setHoleSize(0.9 * double(s) / double(rings));
        pie->setPieSize(0.9 * double(s + 1) / double(rings));
        // Zero values are added as well, so that slice c is category c in each ring; the colour
        // copy below pairs slices by position.
        for (int c = 0; c < data.categories.size(); ++c)
            pie->append(data.categories[c], data.values[s][c]);
        // Adding the ring gives its slices the theme's colours and creates its legend markers, so
        // both are changed only afterwards.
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

} // namespace dw
