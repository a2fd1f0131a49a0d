#pragma once

#include "uikit/report_window.h"

// "当日退房客人报表": the check-outs of the span with their settled extras; built by "确定(&Y)".
class w_search_rbb_jz : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_rbb_jz(QWidget *parent = nullptr);

protected:
    void run() override;
};
