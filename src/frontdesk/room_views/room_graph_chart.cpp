/*
 * Turns the days summed per category and series into a presentation and a set of values, and hands
 * both to the base chart in one call. No figures are kept here between draws.
 */
#include "frontdesk/room_views/room_graph_chart.h"

namespace {

const QString kTitle = QStringLiteral("客房统计图表");
const QString kValueTitle = QStringLiteral("入住天数");

} // namespace

RoomGraphChart::RoomGraphChart()
{
    setObjectName(QStringLiteral("gr_1"));
    setTitle(kTitle);
}

void RoomGraphChart::draw(int code, const room_graph::Chart &data, const QString &categoryLabel,
                          const QString &seriesLabel)
{
    dw::ChartPresentation presentation;
    presentation.kind = room_graph::drawingOf(code);
    presentation.title = kTitle;
    presentation.categoryAxisTitle = categoryLabel;
    presentation.valueAxisTitle = kValueTitle;
    presentation.seriesAxisTitle = seriesLabel;
    dw::ChartData values;
    values.categories = data.categories;
    values.series = data.series;
    // One line per series, its points in category order; the whole-number days become doubles for
    // the chart.
    for (const QVector<qint64> &days : data.days) {
        QVector<double> line;
        line.reserve(days.size());
        for (const qint64 d : days)
            line.append(double(d));
        values.values.append(line);
    }
    dw::Chart::draw(presentation, values);
}
