#pragma once

#include "finance/night_audit/audit_picks.h"
#include "platform/windows.h"

class QGroupBox;
class QLabel;
class QRadioButton;
class nvo_color_editmask;
class uo_imflatbutton;

// "修改预付款和预定价格" (modal, centred): an in-house stay's prepayment or agreed price corrected,
// for the line of the night audit's check-in list handed over as the open parameter
// (audit_picks::InHouseStay, its stored amounts). A prepayment correction asks first, showing the
// account's new total, and writes only after Yes; an agreed-price change asks nothing. A finished
// change (committed, or No) closes the window and has w_ys reload its lists; a refusal or a
// failed write leaves it open with what was typed. 取消 closes without a reload.
class w_ys2 : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_ys2(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void showPrepayment();   // rb_1
    void showAgreedPrice();  // rb_2
    void confirm();          // cb_1
    void correctPrepayment(Money amount);
    void changeAgreedPrice(Money amount);
    void finish();

    QLabel *st_3;              // "客人编号：…"
    QLabel *st_2;              // "房间号：…"
    QGroupBox *gb_1;
    QRadioButton *rb_1;        // "改预付款"
    QRadioButton *rb_2;        // "改预定价格"
    QLabel *st_1;              // the entry's label
    nvo_color_editmask *em_1;  // the new amount
    uo_imflatbutton *cb_1;     // "确定(&Y)"
    uo_imflatbutton *cb_2;     // "取消(&N)"

    audit_picks::InHouseStay m_pick;
};
