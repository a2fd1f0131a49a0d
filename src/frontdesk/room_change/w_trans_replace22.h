#pragma once

#include "frontdesk/room_change/price_proposal.h"
#include "frontdesk/room_change/replace_edition.h"
#include "platform/windows.h"

class QLabel;
class QWidget;
class nvo_color_editmask;

// 输入信息 (w_trans_replace22, and w_trans_replace22_e with English captions): the terms of a
// change of room type. Opened with a room_change::Proposal as its parameter; 确定 returns the
// proposal with the days, price and fee shown (a room_change::Proposal), the exit button returns
// nothing. The price and the fee may be changed only with the room-price right (g_xgfj 1); a
// change of the days shows the daily price × the days again.
class w_trans_replace22 : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_trans_replace22(const char *windowName, QWidget *parent = nullptr);

    void onOpen() override;

private:
    void daysChanged();  // em_1 modified
    void daysLeft();     // em_1 lost the focus
    void accept();       // 确定

    const replace_edition::DialogEdition &m_edition;
    room_change::Proposal m_proposal;

    QLabel *st_3;               // caption of em_3
    nvo_color_editmask *em_3;   // the old room's fee
    QLabel *st_1;               // caption of em_2
    nvo_color_editmask *em_2;   // the booked price in the new room for the days
    QLabel *st_19;              // caption of em_cws (hidden)
    nvo_color_editmask *em_cws; // the new room's beds (hidden)
    QLabel *st_10;              // caption of em_1
    nvo_color_editmask *em_1;   // the planned days in the new room
    QWidget *ok;                // uo_1 (cb_1 in the English dialog)
    QWidget *exit;              // uo_2 (cb_2 in the English dialog)
    QLabel *st_2;               // note: the new daily price is the price ÷ the days
    QLabel *st_4;               // note: the old room's fee is posted by the system
    QLabel *st_5 = nullptr;     // the English notice
};
