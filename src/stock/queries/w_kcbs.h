#pragma once

#include "stock/queries/stock_take_data.h"
#include "uikit/w_pub_window_dw.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class ole_skin;
class uo_commandbutton;

// "库存盘存": the stock rows of every warehouse (stock_list::dw_kcb2) on the list frame, its flat
// buttons hidden. A click on a row picks it and shows its stock in `sle_kc`; `cb_4` sets the
// picked row, and only it, to the quantity typed there (a number of 0 or more with at most two
// places) after a question, logs the correction and reads the list again. `cb_2` reads the list
// and keeps the rows of the warehouse chosen in `ddlb_ck`, `cb_3` previews the list as shown,
// `cb_5` closes.
class w_kcbs : public w_pub_window_dw<SheetWindow> {
    Q_OBJECT
public:
    explicit w_kcbs(QWidget *parent = nullptr);

    void onOpen() override;

    QLabel *st_7;            // 选择仓库：
    QComboBox *ddlb_ck;
    uo_commandbutton *cb_2;  // 查询
    uo_commandbutton *cb_3;  // 打印
    uo_commandbutton *cb_5;  // 退出
    QGroupBox *gb_1;
    QLabel *st_1;            // 输入新库存量：
    QLineEdit *sle_kc;
    uo_commandbutton *cb_4;  // 确定(&Y)
    QLabel *st_2;            // the hint to click a row first
    ole_skin *ole_1;

private:
    void readWarehouses();
    void query();
    void pick(int row);
    void correct();

    std::optional<stock_take::PickedRow> m_picked;
};
