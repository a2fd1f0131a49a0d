#pragma once

#include "uikit/report_window.h"

class QLabel;

// "前台服务员业绩查询": per operator the stays opened and closed and the deposits and takings
// handled in the span (operator_performance_data.h), with the period in the report's header.
class w_yjcx : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_yjcx(QWidget *parent = nullptr);


    // The span box's caption when a skin is on (gb_1 carries it otherwise).
    QLabel *st_3 = nullptr;

protected:
    void run() override;
};
