#pragma once

#include "platform/windows.h"

class GuestTree;
class QGroupBox;
class QLabel;
class QLineEdit;
class ole_skin;
class uo_commandbutton;
namespace dw {
class DataWindow;
}

// 退房恢复入住 (w_trans_leave2): the guests whose check-out is not yet settled on the left; a
// double-click on one, or a guest number and Enter, lists the guest's undo copies; 确  定 takes
// the check-out of the current line back (check_out_undo::undoCheckOut), says how it went and
// lists the guests again. Neither button answers Enter or Esc.
class w_trans_leave2 : public SheetWindow {
    Q_OBJECT
public:
    explicit w_trans_leave2(QWidget *parent = nullptr);

    void onOpen() override;

private:
    void build();
    void layOut();
    void ue_1();             // the guest list again; sle_bh emptied
    void chooseFromTree();   // tv_1 double-clicked
    void listCopies();       // dw_1 for the guest number of sle_bh
    void undo();             // cb_1

    QGroupBox *gb_1;         // frames the guest list; its caption while skins are off
    QLabel *st_7;            // the guest list's caption while skins are on
    QLineEdit *sle_bh;       // a guest number: Enter lists its undo copies
    GuestTree *tv_1;         // the guests with unsettled history rows: name as label, number as data
    QGroupBox *gb_2;         // frames the undo copies and the buttons
    QLabel *st_1;            // their caption while skins are on
    dw::DataWindow *dw_1;    // the guest's undo copies (d_tfhf)
    uo_commandbutton *cb_1;  // 确  定: undo the current line's check-out
    uo_commandbutton *cb_2;  // 退  出: close
    ole_skin *ole_1;         // the skin loader
};
