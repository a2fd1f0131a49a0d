#pragma once

#include "reports/occupancy/analysis_chart_window.h"

// "客房房费收益分析报表": the room-fee revenue of the stays settled in the span, charted by day,
// week or month, over all rooms or per room type (room_fee_revenue).
class w_search_jyfxkfsy : public AnalysisChartWindow {
    Q_OBJECT
public:
    explicit w_search_jyfxkfsy(QWidget *parent = nullptr);

protected:
    void run() override;
};
