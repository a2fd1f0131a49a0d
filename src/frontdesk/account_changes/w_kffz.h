#pragma once

#include "platform/windows.h"

class GuestTree;
class QGroupBox;
class QLabel;
class QLineEdit;
class nvo_color_editmask;
class nvo_color_singlelineedit;
class ole_skin;
class uo_commandbutton;
namespace dw {
class DataWindow;
}

// 客房分帐(转帐) (w_kffz): one room of a guest goes onto another guest, in house or registered,
// with the deposit amount the operator gives (account_split::split). The room comes from a
// double-click in the guest tree or a click on one of the guest's rooms listed in dw_1 (sle_bh
// and Enter list them); its stay's deposit is proposed as the amount. A source that cannot be
// read disables 分(转)帐 until one can. After a split the tree is read again. Modeless.
class w_kffz : public SheetWindow {
    Q_OBJECT
public:
    explicit w_kffz(QWidget *parent = nullptr);

    void onOpen() override;

private:
    void build();
    void layOut();
    void ue_1();  // fills the tree afresh
    void listRooms();  // Enter in sle_bh
    void chooseFromTree();  // tv_1 double-clicked
    void clickRoom(int row, const QString &column);  // dw_1
    void loadSource(const QString &guest, const QString &room);
    void previewNewGuest();  // sle_1 left
    void split();  // cb_1

    QGroupBox *gb_1;          // frames the guest tree
    QLabel *st_7;             // the tree's caption while skins are on
    QLineEdit *sle_bh;        // a guest number: Enter lists the guest's rooms
    GuestTree *tv_1;          // every current stay: room as label, guest number as data
    dw::DataWindow *dw_1;     // the rooms of the guest (dw_kfkrrzb_bh); a click chooses one
    QGroupBox *gb_2;          // frames the split's fields
    QLabel *st_1, *st_4, *st_2, *st_3, *st_8, *st_5;  // captions
    QLabel *st_bh;            // the source guest number
    QLabel *st_xm;            // the source guest's name
    QLabel *st_fh;            // the room to move
    nvo_color_singlelineedit *sle_1;  // the new guest number
    QLabel *st_9;             // the new guest's name, looked up when sle_1 is left
    nvo_color_editmask *em_1; // 转出押金: the deposit to move, with cents
    QLabel *st_6;             // the note
    uo_commandbutton *cb_1;   // 分(转)帐
    uo_commandbutton *cb_4;   // 退出
    ole_skin *ole_1;          // the skin loader
};
