#pragma once

#include "uikit/w_renskin.h"

class QLabel;
class QLineEdit;
class QPushButton;
class uo_comctl_datetime;
namespace dw {
class DataWindow;
}

// "一卡通消费查询": the card movements of the days from uo_1 to uo_2 (by default the last 31
// days by the PC's clock) with the sums of 总金 and 支付金额; a card number confirmed in sle_1
// narrows the rows retrieved to that card, 查询 retrieves and narrows, 刷新 retrieves all, 导出
// saves the list as text, 打印 hands it to the print tool, 退出 closes.
class w_hyxxxx : public w_renskin {
    Q_OBJECT
public:
    explicit w_hyxxxx(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void retrieve();
    void narrow();
    void query();
    void print();

    QLabel *st_1;  // 开始日期：
    uo_comctl_datetime *uo_1;
    QLabel *st_2;  // 结束日期：
    uo_comctl_datetime *uo_2;
    QPushButton *cb_1;  // 会员卡号:
    QLineEdit *sle_1;
    QPushButton *cb_2;  // 查询
    QPushButton *cb_3;  // 刷新
    QPushButton *cb_4;  // 导出
    QPushButton *cb_5;  // 打印
    QPushButton *cb_6;  // 退出
    dw::DataWindow *dw_1;
};
