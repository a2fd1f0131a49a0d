#pragma once

#include "hotel/stay_guests.h"
#include "platform/windows.h"

class GuestTree;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class ole_skin;
class uo_commandbutton;

// 费用转帐 (w_trans_zz): what one guest owes for one room goes onto a guest in house
// (account_transfer::transfer). The source is chosen in tv_1, from the guests in house or, with
// 已退未结, from the unsettled stays of guests gone; the target in tv_2 (always in house). A
// single click choosing an item is enough; a double-click shows the guest's name and room. After
// a transfer both trees are read again. Modeless; reached by name only (no menu entry).
class w_trans_zz : public SheetWindow {
    Q_OBJECT
public:
    explicit w_trans_zz(QWidget *parent = nullptr);

    void onOpen() override;

private:
    void build();
    void layOut();
    void ue_1();  // fills both trees
    stay_guests::List sourceList() const;
    void chooseSourceList();  // rb_1 or rb_2 clicked, also when already checked
    void showChoice(const GuestTree *tree, QLineEdit *edit);  // a tree double-clicked
    void transfer();  // cb_1

    QLabel *st_1;             // the note
    QRadioButton *rb_1;       // 在住客人: the source list holds the guests in house (at opening)
    QRadioButton *rb_2;       // 已退未结: the source list holds the unsettled stays of guests gone
    QGroupBox *gb_1;          // frames the source list; its title names the list
    QLabel *st_7;             // the source list's caption while skins are on
    QLineEdit *sle_bh1;       // display: the source chosen ("name_room", then the name)
    GuestTree *tv_1;          // the source list
    QGroupBox *gb_2;          // frames the target list
    QLineEdit *sle_bh2;       // display: the target chosen
    GuestTree *tv_2;          // the guests in house: the targets
    uo_commandbutton *cb_1;   // 转帐
    uo_commandbutton *cb_2;   // 退出
    ole_skin *ole_1;          // the skin loader
};
