#pragma once

#include "uikit/report_window.h"

// "会议室结算报表": the meeting-room rentals whose end (jcrq) lies in the span, both bounds
// included, with the totals of the open and the settled ones; built by "确定(&Y)".
class w_search_hyscx : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_hyscx(QWidget *parent = nullptr);

    void onOpen() override;

protected:
    void run() override;
};
