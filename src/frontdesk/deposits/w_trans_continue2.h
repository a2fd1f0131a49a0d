#pragma once

#include "frontdesk/deposits/deposits_data.h"
#include "platform/windows.h"

#include <QList>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class nvo_color_editmask;
class ole_skin;
class uo_commandbutton;

// 退返押金 by guest (w_trans_continue2, and w_trans_continue2_e: the same window with the same
// Chinese texts, opened from the English guest finder). The operator chooses the guest in the
// finder (stayor 7), which hands him over in userid/username_continue and raises cb_5; the
// operator picks which of the guest's stays the amount comes from, types it and confirms; the
// refund is one posting (deposits::post), then the voucher is offered and the window opens
// afresh. No menu reaches it: only the finder. What it decides is refund_by_guest_form.h.
class w_trans_continue2 : public SheetWindow {
    Q_OBJECT
public:
    explicit w_trans_continue2(const char *windowName, QWidget *parent = nullptr);

    void onOpen() override;

private:
    void build();
    void layOut();
    void loadGuest();   // cb_5
    void chooseGuest(); // cb_1
    void confirm();     // cb_2
    void clearGuest();

    QGroupBox *gb_1;         // frames the guest panel; captioned while skins are off
    QLabel *st_100;          // its caption while skins are on
    uo_commandbutton *cb_1;  // 选择客人: the guest finder
    QLabel *st_51, *st_52, *st_53, *st_54, *st_55, *st_56, *st_57, *st_58, *st_59, *st_60, *st_61, *st_62,
        *st_63;  // captions of st_1 .. st_13
    QLabel *st_1;   // guest number, as handed over
    QLabel *st_2;   // name
    QLabel *st_3;   // native place
    QLabel *st_4;   // ethnic group
    QLabel *st_5;   // guest type
    QLabel *st_6;   // document type
    QLabel *st_7;   // document number
    QLabel *st_8;   // party size
    QLabel *st_9;   // registered at
    QLabel *st_10;  // payment kind
    QLabel *st_11;  // deposit the account holds
    QLabel *st_12;  // sign-bill department
    QLabel *st_13;  // the person who signs
    QLabel *st_64;            // caption of ddlb_1
    QComboBox *ddlb_1;        // the guest's stays: which one the amount comes from
    QLabel *st_50;            // caption of em_3
    nvo_color_editmask *em_3; // the amount to pay back
    QLabel *st_26;            // "元"
    uo_commandbutton *cb_2;   // 确  定
    uo_commandbutton *cb_3;   // 重  置: the opening again
    uo_commandbutton *cb_4;   // 退  出 (Esc)
    QPushButton *cb_5;        // hidden: loads the guest the finder handed over
    ole_skin *ole_1;          // the skin loader

    QList<deposits::StayDeposit> m_stays;  // ddlb_1's lines
    Money m_accountDeposit;                // st_11 as loaded
};
