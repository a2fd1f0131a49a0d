#pragma once

#include "frontdesk/room_views/room_graph_data.h"

#include <QChart>

class QLineSeries;

// The chart of the room charts (gr_1): titled "客房统计图表", the values axis "入住天数", the
// category axis titled with the category choice and the legend with the series choice (a pie,
// whose legend lists the categories, one ring per series value, with the category choice).
class RoomGraphChart : public QChart {
    Q_OBJECT
public:
    RoomGraphChart();

    // Replaces what the chart shows: `data` in the drawing of type `code`.
    void draw(int code, const room_graph::Chart &data, const QString &categoryLabel, const QString &seriesLabel);

    room_graph::Drawing drawing() const { return m_drawing; }
    QString categoryAxisTitle() const;
    QString valueAxisTitle() const;
    QString legendTitle() const;
    // The series drawn, without the legend's title line.
    QList<QAbstractSeries *> drawn() const;

private:
    void clear();
    void drawBars(const room_graph::Chart &data, const QString &categoryLabel);
    void drawPoints(const room_graph::Chart &data, const QString &categoryLabel);
    void drawPie(const room_graph::Chart &data);

    room_graph::Drawing m_drawing = room_graph::Drawing::Column;
    QLineSeries *m_legendTitle = nullptr;  // owned by the chart
};
