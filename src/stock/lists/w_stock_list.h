#pragma once

#include "uikit/w_pub_window_dw.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class ole_skin;
class uo_comctl_datetime;
class uo_commandbutton;

namespace stock_lists {
struct Member;
}

// The stock document lists (商品入库, 入库退货, 部门领料, 领料退货, 仓库调拨): one window over a
// member of stock_lists::members(). It lists the member's lines dated from `uo_6` 00:00:00 to
// `uo_7` 23:59:59 (at open: today minus 30 days to today), only those entered by the operator
// typed in `sle_1` when it holds more than blanks, with the member's total; it never writes.
// The frame's flat buttons are hidden: `cb_1` opens the member's entry window, `cb_3` previews
// the list as shown, `cb_5` closes.
//
// `cb_4` (查询) is the list's one refresh: an entry window refreshes the open list after its
// commit, or when it is cancelled, by raising it on the instance windows::find() gives,
//     windows::raiseClicked(names::w_rk, QStringLiteral("cb_4"), windows::Raise::Queued);
// the query reads the dates and the operator text the list shows then.
class w_stock_list : public w_pub_window_dw<SheetWindow> {
    Q_OBJECT
public:
    explicit w_stock_list(const stock_lists::Member &member, QWidget *parent = nullptr);

    void onOpen() override;

    uo_commandbutton *cb_1;  // the member's entry window
    uo_commandbutton *cb_3;  // 打印
    uo_commandbutton *cb_5;  // 退出
    QGroupBox *gb_1;
    QLabel *st_2;            // 从
    uo_comctl_datetime *uo_6;
    QLabel *st_3;            // 到
    uo_comctl_datetime *uo_7;
    QLabel *st_4;            // 操作人：
    QLineEdit *sle_1;
    uo_commandbutton *cb_4;  // 查询
    ole_skin *ole_1;

private:
    void query();

    const stock_lists::Member &m_member;
};
