#pragma once

#include "uikit/w_pub_window_dw.h"

class QComboBox;
class QLabel;
class QLineEdit;
class ole_skin;
class uo_commandbutton;

// "库存查询": the stock rows of every warehouse with each item's category (dw_kcb2). 查询 reads
// the list again and narrows it to a name or mnemonic, else a category, and the chosen
// warehouse; choosing a warehouse narrows the rows read to that warehouse at once. 打印
// previews the rows shown; 删除零库存 removes the empty rows of every warehouse and reads the
// list again. The frame's flat buttons are hidden.
class w_kccx : public w_pub_window_dw<SheetWindow> {
    Q_OBJECT
public:
    explicit w_kccx(QWidget *parent = nullptr);

    void onOpen() override;

    QLabel *st_4;              // 商品名称/简称：
    QLineEdit *sle_1;
    QLabel *st_1;              // 商品类别：
    QComboBox *ddlb_1;         // 全部, then the categories
    QLabel *st_7;              // 选择仓库：
    QComboBox *ddlb_ck;        // the warehouses; none chosen at open
    uo_commandbutton *cb_2;    // 查询
    uo_commandbutton *cb_3;    // 打印
    uo_commandbutton *cb_5;    // 退出
    uo_commandbutton *cb_1;    // 删除零库存
    ole_skin *ole_1;

private:
    void query();
    void chooseWarehouse();
    void dropEmpty();
};
