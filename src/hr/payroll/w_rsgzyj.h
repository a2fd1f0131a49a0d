#pragma once

#include "hr/payroll/period_window.h"

#include <optional>

// "工资月结": 确定 moves the period read at opening on by one month. The period read stays
// the basis of every press, so one opening advances it once; with no stored period read, 确定
// stays disabled.
class w_rsgzyj : public payroll::PeriodWindow {
    Q_OBJECT
public:
    explicit w_rsgzyj(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void closeMonth();

    std::optional<payroll::Period> m_opened;  // i_nd, i_yf
};
