#pragma once

#include "members/meeting_rooms/room_window.h"

// "会议室租用": rents the room it is opened for, without a booking. Stays open afterwards as
// entered; the room's guard refuses a second rental.
class w_hyszy : public RoomWindow {
    Q_OBJECT
public:
    explicit w_hyszy(QWidget *parent = nullptr);

    void onOpen() override;

private:
    void rent();

    QLineEdit *sle_khmc;       // customer
    QLineEdit *sle_ydr;        // renter
    QLineEdit *sle_dh;         // telephone
    QLineEdit *sle_zjmc;       // kind of identity document
    QLineEdit *sle_zjhm;       // its number
    uo_comctl_datetime *uo_1;  // start date
    nvo_color_editmask *em_1;  // start time
    uo_comctl_datetime *uo_2;  // end date
    nvo_color_editmask *em_2;  // end time
    QLineEdit *sle_bz;         // note
    nvo_color_editmask *em_3;  // deposit
    nvo_color_editmask *em_4;  // amount
};
