#pragma once

#include "platform/windows.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class ole_skin;
class uo_commandbutton;
namespace dw {
class DataWindow;
}

// 客房并帐 (w_kfbz): the operator moves guest accounts in house from dw_2 into the merge list
// dw_1 (the first one moved in names the main account in sle_2, which stays editable) and saves:
// account_merge::merge. The merge list lives in memory only. After a merge the in-house list is
// read again and the merge list starts empty. Modeless.
class w_kfbz : public SheetWindow {
    Q_OBJECT
public:
    explicit w_kfbz(QWidget *parent = nullptr);

    void onOpen() override;

private:
    void build();
    void layOut();
    void moveIn();    // cb_1 →
    void moveBack();  // cb_2 ←
    void save();      // cb_3

    QGroupBox *gb_1;          // 在住客人: frames the in-house list
    QLabel *st_1;             // 指定编号：
    QLineEdit *sle_1;         // beside 指定编号：, no behaviour
    dw::DataWindow *dw_2;     // the guest accounts in house (d_bzb1)
    QGroupBox *gb_2;          // 并帐区: frames the merge list
    QLabel *st_2;             // 主帐编号：
    QLineEdit *sle_2;         // the main account's number
    dw::DataWindow *dw_1;     // the guests to merge (d_bzb, in memory)
    uo_commandbutton *cb_1;   // →
    uo_commandbutton *cb_2;   // ←
    uo_commandbutton *cb_3;   // 保存
    uo_commandbutton *cb_4;   // 退出
    QLabel *st_3;             // the note
    ole_skin *ole_1;          // the skin loader
};
