#pragma once

#include "uikit/report_window.h"

class QLabel;
class nvo_color_dropdownlist;

// "收银点销售按商品统计": what the cash point chosen in ddlb_1 sold of each item in the span,
// quantity and amount, computed by 确定(&Q); 保存(&S) exports, 打印 previews. Closed through its
// control menu.
class w_sysptj : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_sysptj(QWidget *parent = nullptr);

    void onOpen() override;

protected:
    void run() override;

private:
    void makeRoomForChoice();

    QLabel *st_1;                     // 选择收银点：
    nvo_color_dropdownlist *ddlb_1;  // the cash points, sorted
};
