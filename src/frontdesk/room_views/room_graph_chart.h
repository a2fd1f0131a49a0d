#pragma once

#include "frontdesk/room_views/room_graph_data.h"
#include "platform/dw_chart.h"

// The chart of the room charts (gr_1): titled "客房统计图表", the values axis "入住天数", the
// category axis titled with the category choice and the legend with the series choice (a pie,
// whose legend lists the categories, one ring per series value, with the category choice).
class RoomGraphChart : public dw::Chart {
    Q_OBJECT
public:
    RoomGraphChart();

    // Replaces what the chart shows: `data` in the drawing of type `code`.
    void draw(int code, const room_graph::Chart &data, const QString &categoryLabel, const QString &seriesLabel);

    room_graph::Drawing drawing() const { return kind(); }
};
