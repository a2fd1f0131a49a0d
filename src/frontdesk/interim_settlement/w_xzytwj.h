#pragma once

#include "frontdesk/interim_settlement/interim_data.h"
#include "platform/windows.h"

class QTableWidget;
class uo_picbutton_exit;
class uo_picbutton_ok;

// "选择已退未结客人": the checked-out stays not yet settled (d_xztfwj). A pick (确定 on the current
// row, or a double-click) hands the guest to the open settlement window, a merged bill's member
// as its head with the group in i_zbh, and queues its loader cb_4; 退出 hands nothing over.
class w_xzytwj : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_xzytwj(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void pick(int row);

    QList<interim::UnsettledStay> m_stays;
    QTableWidget *dw_1;
    uo_picbutton_ok *uo_1;  // 确定
    uo_picbutton_exit *uo_2;  // 退出
};
