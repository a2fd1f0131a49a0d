#pragma once

#include "frontdesk/charge_entry/charge_entry_data.h"
#include "platform/windows.h"

#include <QString>

class GuestTree;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class ole_skin;
class uo_commandbutton;
class uo_picbutton_exit;
class uo_picbutton_lr;
class uo_picbutton_ok;
namespace dw {
class DataWindow;
}

// The guest consumption cashier "客人消费收银" of the cash point chosen in w_xzsyd (g_syd); one
// at a time. It lists the guests in the house, takes the guest and the payment mode of the next
// bill and opens the entry window w_xflr on its bill (charge_entry::Bill), which holds the
// lines until the settlement stores them. Its parameter is the room the bill is for (the guest
// fields are filled from the room's first guest), or none.
//
// A bill starts when the window opens, when a guest is picked in the tree, with 确定 and after a
// settlement: the grid and the total are emptied, 现金 and 记帐 enabled again and the next bill
// number made (charge_entry::nextBillNumber, the PC's date). Opening the entry window locks 现金
// and 记帐 until then. The total is the sum of the bill's lines.
class w_krxf : public SheetWindow {
    Q_OBJECT
public:
    explicit w_krxf(QWidget *parent = nullptr);
    void onOpen() override;
    bool onCloseQuery() override;

    // The chooser, when this window is open already: the cash point chosen there (g_syd) and,
    // unless `room` is empty, the room's guest replace the window's; the tree is read again and a
    // new bill starts. (No bill can be under way: the entry window is modal.)
    void takeOver(const QString &room);

    // The bill the entry window works on.
    charge_entry::Bill &bill() { return m_bill; }
    // The entry window's report of a settlement: the settled lines go into the grid, above the
    // rows it holds; once the entry window has closed the next bill starts.
    void settled(const charge_entry::Outcome &outcome);

private:
    void build();
    void placeControls();
    void connectControls();

    void ue_1();                                // fills the guest tree
    void takeCashPoint();                       // st_1 and the bill's cash point from g_syd
    void takeRoom(const QString &room);         // sle_3 and the room's first guest
    void pickGuest();                           // tv_1 double-click
    void nextBill();                            // cb_1, uo_3
    void chooseRoomAccount();                   // rb_2
    void chooseCard();                          // rb_3
    void enterLines();                          // cb_3, uo_2
    void takeControls();                        // the bill's guest, room and mode from the fields

    QLabel *st_1 = nullptr;          // the cash point's name
    QGroupBox *gb_1 = nullptr;       // frames the guest list
    QLabel *st_7 = nullptr;          // the guest list's caption while skins are on
    QLineEdit *sle_bh = nullptr;     // the guest number picked in the tree
    GuestTree *tv_1 = nullptr;       // the guests in the house: room as label, guest number as data
    QGroupBox *gb_2 = nullptr;       // frames the guest fields
    QLabel *st_2 = nullptr, *st_3 = nullptr, *st_6 = nullptr;  // their captions
    QLineEdit *sle_1 = nullptr;      // guest number
    QLineEdit *sle_2 = nullptr;      // guest name
    QLineEdit *sle_3 = nullptr;      // room
    QGroupBox *gb_3 = nullptr;       // frames the payment choice
    QRadioButton *rb_1 = nullptr;    // 现金
    QRadioButton *rb_2 = nullptr;    // 记帐: a guest number and a room needed
    QRadioButton *rb_3 = nullptr;    // 储值卡: only with the one-card function (g_ykt)
    uo_commandbutton *cb_3 = nullptr;  // 录入 (skins on)
    uo_picbutton_lr *uo_2 = nullptr;   // 录入 (skins off)
    QLabel *st_4 = nullptr, *st_5 = nullptr;  // the note on the room account
    dw::DataWindow *dw_1 = nullptr;  // d_xfsyb: the lines of the bill just settled
    QLabel *st_23 = nullptr;         // 合计￥…元
    uo_commandbutton *cb_1 = nullptr;  // 确定: the next bill (skins on)
    uo_picbutton_ok *uo_3 = nullptr;   // the same (skins off)
    uo_commandbutton *cb_2 = nullptr;  // 退出 (skins on)
    uo_picbutton_exit *uo_1 = nullptr; // the same (skins off)
    ole_skin *ole_1 = nullptr;       // the skin loader

    charge_entry::Bill m_bill;
    bool m_settled = false;          // the open entry window has settled the bill
    bool m_entryOpen = false;        // the entry window is open on m_bill
};
