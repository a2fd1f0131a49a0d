#pragma once

#include "uikit/report_window.h"

// "取消入住客人报表": the check-ins cancelled within the span of days (by 取消入住表.qxsj).
class w_search_qxcx : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_qxcx(QWidget *parent = nullptr);

protected:
    void run() override;
};
