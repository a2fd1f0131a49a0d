#pragma once

#include "uikit/report_window.h"

// "客人结帐汇总报表": what the guests who settled in the span paid, room by room, and the sign
// bills paid off in it; runs at open.
class w_report_jzmx : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_report_jzmx(QWidget *parent = nullptr);

protected:
    void run() override;
};
