#pragma once

#include "hr/payroll/period_window.h"

// "初始设置": sets the current payroll period to the year and month typed, as they stand.
class w_rscsh : public payroll::PeriodWindow {
    Q_OBJECT
public:
    explicit w_rscsh(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void save();
};
