#pragma once

#include "uikit/report_window.h"

// "客源国籍分析报表": the stays settled within the span of days, per nationality, under the
// settlement days' box "结帐时间" with the two pickers one above the other.
class w_search_gbcx : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_gbcx(QWidget *parent = nullptr);

protected:
    void run() override;
};
