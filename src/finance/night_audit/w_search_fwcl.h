#pragma once

#include "platform/windows.h"

class QLabel;
class ole_skin;
class uo_commandbutton;
class uo_imflatbutton;
class uo_picbutton;
namespace dw {
class DataWindow;
}

// "房务处理": every room with its housekeeping code and its current or last guest; rooms turned
// clean one at a time (the current row) or all at once, each change one committed operation
// followed by a fresh table. Print previews and save writes the table as text.
class w_search_fwcl : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_fwcl(QWidget *parent = nullptr);
    void onOpen() override;
    void ue_1();  // builds the table; queued by onOpen and after each committed change

    dw::DataWindow *table() const { return dw_1; }

private:
    enum class Change { Clean, Release };
    void build();
    void layOut();
    void changeOne(uo_imflatbutton *button, Change change);
    void changeAll(uo_imflatbutton *button, Change change);
    bool permitted();
    bool confirmed(const QString &caption);
    void print();
    void save();

    uo_imflatbutton *cb_7;  // "OD->OC房"
    uo_imflatbutton *cb_6;  // "VD->VC房"
    uo_imflatbutton *cb_5;  // "所有（VD->VC）"
    uo_imflatbutton *cb_1;  // "所有（OD->OC）"
    QLabel *st_1;           // the legend of the codes, in blue
    ole_skin *ole_1;        // the skin loader, hidden
    uo_picbutton *uo_6;     // save (skins off)
    uo_picbutton *uo_5;     // exit (skins off)
    uo_picbutton *uo_4;     // print (skins off)
    uo_commandbutton *cb_2; // 打印 (skins on)
    uo_commandbutton *cb_3; // 退出 (skins on)
    uo_commandbutton *cb_4; // 保存(&S) (skins on)
    dw::DataWindow *dw_1;   // the table (d_ftcx)
};
