#pragma once

#include "uikit/report_window.h"

class QGroupBox;
class QLabel;
class QPushButton;
class nvo_color_editmask;

// "押金不够提醒": the guests in house whose consumption plus the warning margin em_1 exceeds their
// deposit and paid charges; computed at open and by 刷新(&S).
class w_search_yjdq : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_yjdq(QWidget *parent = nullptr);

    void onOpen() override;

    QLabel *st_4 = nullptr;  // the list's heading
    QGroupBox *gb_1 = nullptr;
    QLabel *st_2 = nullptr;  // 调整预警参数:
    nvo_color_editmask *em_1 = nullptr;  // the margin, whole yuan
    QLabel *st_3 = nullptr;  // the note under the buttons
    QPushButton *cb_3 = nullptr;  // 打印, a plain button beside the kit's 刷新 and 关闭

protected:
    void run() override;
};
