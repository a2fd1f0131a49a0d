#pragma once

#include "uikit/report_window.h"

// "逃帐客人报表": the skipped departures settled within the span of days (by jd_krtz.rq).
class w_search_tzcx : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_tzcx(QWidget *parent = nullptr);

protected:
    void run() override;
};
