#pragma once

#include "platform/windows.h"

class GuestTree;
class QGroupBox;
class QLabel;
class QLineEdit;
class ole_skin;
namespace dw {
class DataWindow;
}

// The guest chooser of a new wake-up call (w_xzhx, modal): the open guest accounts in a tree by
// name; a double-click (or a guest number and Enter in sle_bh) lists the guest's rooms; a click
// on a room returns the wake_up::Choice (guest, name, room) and closes. Closing it otherwise
// returns nothing.
class w_xzhx : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_xzhx(QWidget *parent = nullptr);

    void onOpen() override;

private:
    void ue_1();                                       // fills the tree, once
    void chooseFromTree();                             // tv_1 double-clicked
    void chooseTyped();                                // Enter in sle_bh
    void listRooms(const QString &guest);
    void clickRoom(int row, const QString &column);    // dw_1 clicked

    QLabel *st_7 = nullptr;         // "在住客人列表"
    QLineEdit *sle_bh = nullptr;    // a guest number; Enter lists that guest's rooms
    GuestTree *tv_1 = nullptr;      // the open guest accounts, by name
    dw::DataWindow *dw_1 = nullptr; // the guest's rooms (dw_kfkrrzb_bh)
    QGroupBox *gb_1 = nullptr;      // frames st_7, sle_bh and tv_1
    QGroupBox *gb_2 = nullptr;      // frames dw_1
    ole_skin *ole_1 = nullptr;      // the skin loader
};
