#pragma once

#include "platform/windows.h"

class QComboBox;
class QGroupBox;
class QLabel;
class uo_comctl_datetime;
class uo_commandbutton;

namespace dw {
class DataWindow;
}

// "出入库汇总查询": the in/out summary (in_out_summary.h) of the warehouse chosen in `ddlb_ck`
// from the day of `uo_6` to the day of `uo_7`, built by 统计 (`cb_1`) into the report `dw_1`;
// 打印 (`cb_3`) previews what the report holds, 退出 (`cb_5`) closes. Only reads.
class w_crkhz : public SheetWindow {
    Q_OBJECT
public:
    explicit w_crkhz(QWidget *parent = nullptr);

    void onOpen() override;

    QGroupBox *gb_1;
    QLabel *st_2;              // 从
    uo_comctl_datetime *uo_6;  // the first day
    QLabel *st_3;              // 到
    uo_comctl_datetime *uo_7;  // the last day
    QLabel *st_7;              // 选择仓库：
    QComboBox *ddlb_ck;        // the warehouses; none chosen at open
    uo_commandbutton *cb_1;    // 统计
    uo_commandbutton *cb_3;    // 打印
    uo_commandbutton *cb_5;    // 退出
    dw::DataWindow *dw_1;      // d_crkhz

private:
    void summarise();
};
