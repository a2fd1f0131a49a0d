#pragma once

#include "platform/windows.h"

class GuestTree;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class uo_picbutton_add;
class uo_picbutton_del;
class uo_picbutton_exit;
class uo_picbutton_ok;
namespace dw {
class DataWindow;
}

// The business-centre till "收费管理": charge lines for the service items, paid in cash (现金) or
// charged to the room account of a guest in the house (记帐). The guest comes from the tree of
// open guest accounts and the room from the picker w_swxfxf. A batch goes to the guest and room
// shown when it is saved; the save is one operation (till::save). The first added line locks the
// mode until a save completes, which empties the lines and the guest fields.
class w_swsf : public SheetWindow {
    Q_OBJECT
public:
    explicit w_swsf(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void build();
    void placeControls();

    void ue_1();            // fills the guest tree, once
    void pickGuest();       // tv_1 double-click: the guest, then the room picker
    void addLine();         // uo_1
    void deleteLine();      // uo_2
    void save();            // uo_5
    void resetBatch();      // after a completed save

    QLabel *st_7 = nullptr;          // "在住客人列表"
    QLineEdit *sle_bh = nullptr;     // the guest number the room picker lists
    GuestTree *tv_1 = nullptr;       // the open guest accounts, by name
    QLabel *st_2 = nullptr, *st_3 = nullptr, *st_6 = nullptr;  // captions of the guest fields
    QLineEdit *sle_1 = nullptr;      // guest number (display only)
    QLineEdit *sle_2 = nullptr;      // guest name (display only)
    QLineEdit *sle_3 = nullptr;      // room (display only)
    QRadioButton *rb_1 = nullptr;    // 现金
    QRadioButton *rb_2 = nullptr;    // 记帐: a guest number and a room needed
    QLabel *st_4 = nullptr, *st_5 = nullptr;  // the note on the room account
    dw::DataWindow *dw_1 = nullptr;  // d_swsf: the lines since the last completed save
    uo_picbutton_add *uo_1 = nullptr;
    uo_picbutton_del *uo_2 = nullptr;
    uo_picbutton_ok *uo_5 = nullptr;
    uo_picbutton_exit *uo_4 = nullptr;
    QGroupBox *gb_1 = nullptr, *gb_2 = nullptr, *gb_3 = nullptr;
};
