#pragma once

#include "uikit/report_window.h"

// "客房营业挂帐汇总报表": per credit unit, the room charges and the charges by kind of its guests'
// stays settled in the span (room_credit); built by "确定(&Y)".
class w_search_gzhzbb : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_gzhzbb(QWidget *parent = nullptr);

protected:
    void run() override;
};
