#pragma once

#include "frontdesk/charge_posting/posting_data.h"
#include "platform/messagebox.h"
#include "platform/money.h"
#include "platform/windows.h"
#include "uikit/guest_tree.h"

#include <QString>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class nvo_color_dropdownlist;
class nvo_color_editmask;
class nvo_color_singlelineedit;
class ole_skin;
class uo_commandbutton;
namespace dw {
class DataWindow;
}

// The charge-posting windows: 电话费入账 (w_trans_telephone), 餐饮费入账 (w_trans_restaurant),
// 杂费入账 (w_trans_cf) and their English copies, one class made from the window's edition
// (posting_editions.h). The operator chooses a stay (double-click in the guest tree, which the
// window also does for the room a room board picked; or a guest number, Enter and a click on one
// of the guest's rooms), sees the sum of the kind already on the stay's open ledger row, and
// saves an amount (telephone, dining) or an item with its quantity (sundry) to it. Modeless,
// beside the frame; Esc or 返回 closes it at once.
class w_trans_charge_posting : public SheetWindow {
    Q_OBJECT
public:
    explicit w_trans_charge_posting(const posting::Edition &edition, QWidget *parent = nullptr);

    void onOpen() override;

    const posting::Edition &edition() const { return m_edition; }
    // The key of the chosen stay's open row (empty: it has none).
    const QString &otherid() const { return m_otherid; }

    // The tree item's picture (1 man, 2 woman) and its guest number, under these roles.
    static constexpr int kPictureRole = GuestTree::kPictureRole;
    static constexpr int kGuestRole = GuestTree::kGuestRole;

public slots:
    // The tree's double-click: chooses the stay of the tree's current item.
    void chooseFromTree();

private:
    void build();
    void placeControls();
    void connectControls();

    void ue_1();                      // fills the tree, reselects g_fjh's room, fills the items
    void fillTree(posting::GuestList list);
    void reselectBoardRoom();
    void fillItems();
    void switchList(posting::GuestList list);  // rb_1, rb_2
    void listStays();                 // Enter in sle_bh
    void clickStay(int row, const QString &column);  // dw_1
    bool completeChoice(const QString &guest, const QString &room);
    void retrieveDetails(const QString &guest, const QString &room);
    void clearStay();                 // sle_4, sle_1, sle_2, em_1, em_2
    void typeItem();                  // ddlb_1: a mnemonic typed
    void pickItem(int index);         // ddlb_1: an entry picked
    void showItem(const std::optional<posting::ItemPrice> &item);
    void changeQuantity();            // sle_sl
    void save();                      // cb_1
    void saveAmount();
    void saveSundry();
    void showAfterPosting(bool posted, bool addedToOpenRow);
    void showFailure(const posting::Box &box);
    void showBox(const posting::Box &box, msg::Icon icon);

    const posting::Edition &m_edition;

    QGroupBox *gb_1 = nullptr;         // frames the guest list
    QLabel *st_7 = nullptr;            // the guest list's caption while skins are on
    QLineEdit *sle_bh = nullptr;       // guest number: Enter lists the guest's stays
    GuestTree *tv_1 = nullptr;         // the stays: room as label, guest number as data
    QGroupBox *gb_2 = nullptr;         // frames the fee fields
    QLabel *st_6 = nullptr;            // the fee fields' caption while skins are on
    dw::DataWindow *dw_1 = nullptr;    // the stays of the guest number
    QLabel *st_4 = nullptr, *st_1 = nullptr, *st_2 = nullptr, *st_3 = nullptr, *st_5 = nullptr;  // captions
    QLineEdit *sle_4 = nullptr;        // the chosen stay's guest number
    nvo_color_singlelineedit *sle_1 = nullptr;  // its room
    nvo_color_singlelineedit *sle_2 = nullptr;  // the guest's name
    nvo_color_editmask *em_1 = nullptr;  // the sum already on the open row
    nvo_color_editmask *em_2 = nullptr;  // the amount to add
    uo_commandbutton *cb_1 = nullptr;  // 保存: posts
    uo_commandbutton *cb_2 = nullptr;  // 返回 (Esc): closes
    ole_skin *ole_1 = nullptr;         // the skin loader
    // Sundry only.
    QRadioButton *rb_1 = nullptr;      // the tree lists the guests in house
    QRadioButton *rb_2 = nullptr;      // the tree lists the guests who left without settling
    QLabel *st_8 = nullptr, *st_9 = nullptr;  // captions of ddlb_1 and sle_sl
    nvo_color_dropdownlist *ddlb_1 = nullptr;  // the item: picked, or found by its mnemonic
    QLineEdit *sle_sl = nullptr;       // the quantity
    dw::DataWindow *dw_2 = nullptr;    // the stay's sundry lines
    QLabel *st_10 = nullptr;           // the hint on mnemonics
    QLineEdit *sle_3 = nullptr;        // English sundry: spare, hidden
    QLineEdit *sle_5 = nullptr;        // English sundry: spare, hidden, emptied with the stay

    QString m_otherid;                  // the open row's key of the chosen stay
    std::optional<Money> m_unitPrice;   // sundry: the price of the item chosen
};
