#pragma once

#include "uikit/report_window.h"

// "当日入住散客报表": the individual guests' check-ins of the span, open and past; built by "确定(&Y)".
class w_search_rbb_rz : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_rbb_rz(QWidget *parent = nullptr);

protected:
    void run() override;
};
