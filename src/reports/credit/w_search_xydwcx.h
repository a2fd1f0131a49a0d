#pragma once

#include "uikit/report_window.h"

// "协议单位消费报表": the contract units' guests settled on the picked days, with their charges and
// rooms. The credit report frame with whole days (no time boxes), gb_1 "结帐时间", the run button
// cb_1 "查询" inside it, the list dw_1 and no row highlight.
class w_search_xydwcx : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_xydwcx(QWidget *parent = nullptr);

protected:
    void run() override;
};
