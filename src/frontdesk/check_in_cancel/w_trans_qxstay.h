#pragma once

#include "platform/windows.h"

class GuestTree;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class ole_skin;
class uo_commandbutton;
namespace dw {
class DataWindow;
}

// 取消入住 (w_trans_qxstay): the operator chooses an in-house guest (double-click in the tree of
// stays, or a guest number and Enter), picks one of the guest's stays in the list, types a
// reason and presses 取消入住(&B); after the question the stay is cancelled
// (check_in_cancel::cancel) and, after the commit of the guest's last stay, the refund is shown,
// the room's card is cancelled and the success is told (a guest who keeps another stay hears
// nothing more). The tree and the list are read again afterwards.
class w_trans_qxstay : public SheetWindow {
    Q_OBJECT
public:
    explicit w_trans_qxstay(QWidget *parent = nullptr);

    void onOpen() override;

private:
    void build();
    void layOut();
    void ue_1();             // fills the tree
    void chooseFromTree();   // tv_1 double-clicked
    void listStays();        // Enter in sle_bh
    void markRow(int row);   // dw_1's current row changed
    void cancelStay();       // cb_1

    QGroupBox *gb_1 = nullptr;         // frames the tree; carries the caption while skins are off
    QLabel *st_7 = nullptr;            // the tree's caption while skins are on
    QLineEdit *sle_bh = nullptr;       // guest number: Enter lists the guest's stays
    GuestTree *tv_1 = nullptr;         // the stays: room as label, guest number as data
    QGroupBox *gb_2 = nullptr;         // frames the list and the reason
    dw::DataWindow *dw_1 = nullptr;    // the guest's stays (dw_kfkrrzb_bh2)
    QLabel *st_1 = nullptr;            // the note under the list
    QLabel *st_2 = nullptr, *st_3 = nullptr;  // "原", "由": the reason's label
    QPlainTextEdit *mle_1 = nullptr;   // the reason
    uo_commandbutton *cb_1 = nullptr;  // 取消入住(&B)
    uo_commandbutton *cb_2 = nullptr;  // 返回(&B): closes
    QLabel *st_8 = nullptr;            // below the visible area
    QLineEdit *sle_3 = nullptr;        // hidden, no role
    ole_skin *ole_1 = nullptr;         // the skin loader
};
