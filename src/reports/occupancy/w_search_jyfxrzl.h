#pragma once

#include "reports/occupancy/analysis_chart_window.h"

// "客房入住率分析报表": the occupancy rates of the span per day, week or month, over all rooms or
// per room type (occupancy_rate_data.h), as a chart.
class w_search_jyfxrzl : public AnalysisChartWindow {
    Q_OBJECT
public:
    explicit w_search_jyfxrzl(QWidget *parent = nullptr);

protected:
    void run() override;
};
