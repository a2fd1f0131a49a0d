#pragma once

#include "platform/windows.h"

class QLabel;
class QLineEdit;
class uo_picbutton;
namespace dw {
class DataWindow;
}

// "一卡通资料查询": the one-card accounts with their figures at this store, read once at opening
// and never saved; 确定 steps through the accounts whose card number contains the text, 打印
// previews the list, 保存 writes it as text, 退出 closes.
class w_yktcx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_yktcx(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void build();
    void layOut();
    void search();
    void print();
    void save();

    uo_picbutton *uo_6;    // 保存
    uo_picbutton *uo_4;    // 打印
    uo_picbutton *uo_2;    // 退出
    uo_picbutton *uo_1;    // 确定 (search)
    QLineEdit *sle_1;      // the search text
    QLabel *st_1;          // 按卡号搜索：
    dw::DataWindow *dw_1;  // dataw_hygl
    int i_found = 0;       // the row of the last hit; 0: the next search starts at the first row
};
