#pragma once

#include "uikit/w_pub_window_dw.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class ole_skin;
class uo_comctl_datetime;
class uo_commandbutton;

// "盘存查询": the stock-take records (d_pccx) stamped from `uo_6` 00:00:00 to `uo_7` 23:59:59
// (at open: today minus 30 days to today, by the PC's clock, read at once), narrowed to the goods
// whose name or mnemonic is the text in `sle_1`. 打印 previews the rows shown. It only reads;
// the frame's flat buttons are hidden.
class w_pccx : public w_pub_window_dw<SheetWindow> {
    Q_OBJECT
public:
    explicit w_pccx(QWidget *parent = nullptr);

    void onOpen() override;

    QGroupBox *gb_1;
    QLabel *st_2;              // 从
    uo_comctl_datetime *uo_6;
    QLabel *st_3;              // 到
    uo_comctl_datetime *uo_7;
    QLabel *st_4;              // 商品名称/简称：
    QLineEdit *sle_1;
    uo_commandbutton *cb_2;    // 查询
    uo_commandbutton *cb_3;    // 打印
    uo_commandbutton *cb_5;    // 退出
    ole_skin *ole_1;

private:
    void query();
};
