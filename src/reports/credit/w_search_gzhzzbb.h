#pragma once

#include "uikit/report_window.h"

// "客房桑拿餐饮挂帐汇总报表": per credit unit, the room credit of its guests' stays settled in the
// span and the credit of the bath and restaurant bills (room_bath_catering); built by "确定(&Y)".
class w_search_gzhzzbb : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_gzhzzbb(QWidget *parent = nullptr);

protected:
    void run() override;
};
