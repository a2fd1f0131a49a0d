#pragma once

#include "uikit/report_window.h"

class QGroupBox;
class QLabel;
class nvo_color_editmask;
class uo_picbutton_ok;

// "工资查询": the payroll sheet of one year and month (dw_1, d_rsgzbcx) under the pay item
// headings read at opening, with the month line and the total of all rows. The fields open on
// the current period; nothing is read until uo_1. Print (uo_4), export (uo_6) and exit (uo_5)
// are the report frame's; a click on a row highlights nothing.
class w_rsgzcx : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_rsgzcx(QWidget *parent = nullptr);

    void onOpen() override;

    QGroupBox *gb_1 = nullptr;
    QLabel *st_1 = nullptr;               // 工资年度：
    nvo_color_editmask *em_1 = nullptr;   // the year, "yyyy"
    QLabel *st_2 = nullptr;               // 工资月份：
    nvo_color_editmask *em_2 = nullptr;   // the month, 1 to 12
    uo_picbutton_ok *uo_1 = nullptr;

protected:
    void run() override;
};
