#pragma once

#include "hr/payroll/payroll_period.h"
#include "platform/windows.h"

class QLabel;
class nvo_color_editmask;
class uo_picbutton_exit;
class uo_picbutton_ok;

namespace payroll {

// The small window of 初始设置 and 工资月结: the year above the month, 确定 and 退出 side by
// side under them. 退出 closes; what 确定 does is the window's own.
class PeriodWindow : public SheetWindow {
    Q_OBJECT
public:
    QLabel *st_1;              // 当前工资年度：
    nvo_color_editmask *em_1;  // the year, "yyyy"
    QLabel *st_2;              // 当前工资月份：
    nvo_color_editmask *em_2;  // the month, "##" within 1~12
    uo_picbutton_ok *uo_1;     // 确定
    uo_picbutton_exit *uo_2;   // 退出

protected:
    PeriodWindow(const QString &name, const QString &title, QWidget *parent);

    // The two texts as the fields show them, without the blanks around them.
    Period shown() const;
    void showPeriod(const Period &period);
};

} // namespace payroll
