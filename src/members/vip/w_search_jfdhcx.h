#pragma once

#include "uikit/report_window.h"

// "客户积分兑换报表": the points redemptions of the span (start and end to the minute, both
// included) with the total of their cash values, read from the member database; built by
// "确定(&Y)".
class w_search_jfdhcx : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_jfdhcx(QWidget *parent = nullptr);

    void onOpen() override;

protected:
    void run() override;
};
