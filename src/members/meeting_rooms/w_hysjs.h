#pragma once

#include "platform/windows.h"

class QLineEdit;
class QPushButton;
class nvo_color_editmask;

// "会议室结算": settles the open rental of the room it is opened for (its name the string
// parameter) with the end of the meeting and the final amount. Stays open afterwards as entered.
class w_hysjs : public SheetWindow {
    Q_OBJECT
public:
    explicit w_hysjs(QWidget *parent = nullptr);

    void onOpen() override;

private:
    void settle();

    QLineEdit *sle_1;            // room name
    QLineEdit *sle_rs;           // capacity
    QLineEdit *sle_khmc;         // customer
    QLineEdit *sle_ydr;          // renter
    QLineEdit *sle_dh;           // telephone
    QLineEdit *sle_zjmc;         // kind of identity document
    QLineEdit *sle_zjhm;         // its number
    nvo_color_editmask *em_4;    // start date (shown only)
    nvo_color_editmask *em_1;    // start time (shown only)
    nvo_color_editmask *em_5;    // end date
    nvo_color_editmask *em_2;    // end time
    nvo_color_editmask *em_3;    // deposit, display only
    nvo_color_editmask *em_6;    // amount
    QPushButton *cb_1;           // 确定
    QPushButton *cb_2;           // 退出
};
