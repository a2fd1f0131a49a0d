#pragma once

#include "uikit/report_window.h"

// "当日入住团体报表": the group guests' check-ins of the span, open and past; built by "确定(&Y)".
class w_search_rbb_rz2 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_rbb_rz2(QWidget *parent = nullptr);

protected:
    void run() override;
};
