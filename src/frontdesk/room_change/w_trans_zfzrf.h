#pragma once

#include "platform/windows.h"
#include "uikit/guest_panel_box.h"

class GuestTree;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class ole_skin;
class uo_commandbutton;
namespace dw {
class DataWindow;
}

// 钟房转日房 (w_trans_zfzrf): the guests with an hourly stay in a tree; a double-click (or Enter
// in sle_bh with a guest number) loads a guest, his rooms in dw_1; cb_1 turns every stay of the
// guest into a daily stay of the type chosen in ddlb_1 (hourly_to_daily::convert). A contract
// guest (协议入住) keeps his type: ddlb_1 is disabled for him.
class w_trans_zfzrf : public SheetWindow {
    Q_OBJECT
public:
    explicit w_trans_zfzrf(QWidget *parent = nullptr);

    void onOpen() override;

private:
    void build();
    void layOut();
    void ue_1();                          // reloads the tree and the stay types
    void chooseFromTree();                // tv_1 double-clicked
    void chooseTyped();                   // Enter in sle_bh
    // False, with the message shown and the guest loaded before kept, when the read failed.
    bool load(const QString &guest, bool inHouseOnly);
    void showReadFailure(const QString &databaseText);
    void applyStayTypeRule();
    void clickRoom(int row, const QString &column);
    void convert();                       // cb_1

    QGroupBox *gb_1;          // frames sle_bh and tv_1
    QLabel *st_10;            // gb_1's caption while skins are on
    QLineEdit *sle_bh;        // a guest number; Enter loads that guest
    GuestTree *tv_1;          // the guests with an hourly stay, by name
    ui::GuestPanelBox panel;  // gb_2: st_1..st_7, st_14 and the values st_22..st_29
    QGroupBox *gb_3;          // frames dw_1
    QLabel *st_11;            // gb_3's caption while skins are on
    dw::DataWindow *dw_1;     // the guest's rooms (dw_zfzrf)
    QLabel *st_8;             // caption of ddlb_1
    QComboBox *ddlb_1;        // the new stay type
    uo_commandbutton *cb_1;   // 钟房转日房
    uo_commandbutton *cb_2;   // 退    出
    QLabel *st_9;             // the note
    ole_skin *ole_1;          // the skin loader
};
