#pragma once

#include "uikit/report_window.h"

// "营业收入统计报表": what the guests who left in the span consumed and paid, by category, with
// the sign bills paid off and the hourly rooms (business_income). Runs at open; cb_2 reruns it,
// cb_3 "打  印" previews dw_1 as it stands; the close box closes it.
class w_report_yysr : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_report_yysr(QWidget *parent = nullptr);

protected:
    void run() override;
};
