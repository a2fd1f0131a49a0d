#pragma once

#include "platform/windows.h"

class QComboBox;
class QLabel;
class ole_skin;
class uo_commandbutton;
class uo_picbutton;
namespace dw {
class DataWindow;
}

// 实时房态表 (w_search_ftcx): every room with its housekeeping code and its current or last
// guest, read once when the window opens. A code chosen in ddlb_1 narrows the table (a new
// choice replaces the old); print previews and save writes the rows shown.
class w_search_ftcx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_ftcx(QWidget *parent = nullptr);

    void onOpen() override;
    void ue_1();  // fills the table; queued by onOpen

    dw::DataWindow *table() const { return dw_1; }

private:
    void build();
    void layOut();
    void chooseStatus(int index);  // ddlb_1 selection changed
    void print();
    void save();

    QLabel *st_2;              // "选择房态:"
    QComboBox *ddlb_1;         // the status codes to narrow the table to; none chosen at opening
    uo_picbutton *uo_4;        // print (skins off)
    uo_picbutton *uo_6;        // save (skins off)
    uo_picbutton *uo_5;        // exit (skins off)
    uo_commandbutton *cb_2;    // 打印 (skins on)
    uo_commandbutton *cb_4;    // 保存(&S) (skins on)
    uo_commandbutton *cb_3;    // 退出 (skins on)
    QLabel *st_1;              // the legend of the codes, in blue
    dw::DataWindow *dw_1;      // the table (d_ftcx)
    ole_skin *ole_1;           // the skin loader, hidden
};
