#pragma once

#include "frontdesk/deposits/deposit_edition.h"
#include "platform/windows.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class GuestTree;
class nvo_color_editmask;
class nvo_color_singlelineedit;
class ole_skin;
class uo_commandbutton;
namespace dw {
class DataWindow;
}

// The deposit windows of a chosen stay: 交纳押金 (w_trans_jnyj), its English copy Pay deposit
// (w_trans_jnyj_e) and 退返押金 (w_trans_tfyj), one class made from the window's edition
// (deposit_edition.h). The operator chooses a stay (double-click in the guest tree, which the
// window also does for the room a room board picked; or a guest number, Enter and a click on one
// of the guest's rooms), types the amount and saves; after the commit a summary offers the
// deposit voucher. Modeless; Esc or 返回 closes it at once.
class w_trans_jnyj : public SheetWindow {
    Q_OBJECT
public:
    explicit w_trans_jnyj(const deposit_edition::Edition &edition, QWidget *parent = nullptr);

    void onOpen() override;

    const deposit_edition::Edition &edition() const { return m_edition; }

public slots:
    // The tree's double-click: chooses the stay of the tree's current item.
    void chooseFromTree();

private:
    void build();
    void placeControls();
    void ue_1();  // fills the tree and chooses g_fjh's room
    void listStays();  // Enter in sle_bh
    void clickStay(int row, const QString &column);  // dw_1
    // Fills the stay's fields; `fromAccount`: em_1 shows the account's deposit, else the stay's.
    bool completeChoice(const QString &guest, const QString &room, bool fromAccount);
    void clearStay();
    void save();  // cb_1

    const deposit_edition::Edition &m_edition;

    QGroupBox *gb_1 = nullptr;         // frames the guest list
    QLabel *st_7 = nullptr;            // the guest list's caption while skins are on
    QLineEdit *sle_bh = nullptr;       // guest number: Enter lists the guest's stays
    GuestTree *tv_1 = nullptr;         // the stays: room as label, guest number as data
    QGroupBox *gb_2 = nullptr;         // frames the deposit fields
    QLabel *st_6 = nullptr;            // the deposit fields' caption while skins are on
    dw::DataWindow *dw_1 = nullptr;    // the stays of the guest number (dw_kfkrrzb_bh)
    QLabel *st_4 = nullptr, *st_1 = nullptr, *st_2 = nullptr, *st_3 = nullptr, *st_5 = nullptr;  // captions
    QLineEdit *sle_4 = nullptr;        // the chosen stay's guest number (hidden)
    nvo_color_singlelineedit *sle_1 = nullptr;  // its room
    nvo_color_singlelineedit *sle_2 = nullptr;  // the guest's name
    nvo_color_editmask *em_1 = nullptr;  // the deposit held
    QLabel *st_8 = nullptr;            // the room's type and booked price
    nvo_color_editmask *em_2 = nullptr;  // the amount to take or pay back
    QCheckBox *cbx_1 = nullptr;        // 银行卡: the deposit is paid by bank card (take only)
    uo_commandbutton *cb_1 = nullptr;  // 保存: posts
    uo_commandbutton *cb_2 = nullptr;  // 返回 (Esc): closes
    ole_skin *ole_1 = nullptr;         // the skin loader
};
