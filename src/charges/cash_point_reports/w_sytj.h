#pragma once

#include "uikit/report_window.h"

// "收银点营业收入统计": the takings of every cash point in the span by payment kind (cash, room
// account, stored-value card), computed by 确定(&Q); 保存(&S) exports, 打印 previews. Closed
// through its control menu.
class w_sytj : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_sytj(QWidget *parent = nullptr);

protected:
    void run() override;
};
