#pragma once

#include "members/meeting_rooms/room_window.h"

// "会议室预定": books the room it is opened for, for a span of time with a deposit. Stays open
// afterwards as entered; the same span again meets the booking just made.
class w_hysyd : public RoomWindow {
    Q_OBJECT
public:
    explicit w_hysyd(QWidget *parent = nullptr);

    void onOpen() override;

private:
    void book();

    QLineEdit *sle_ydr;        // who books
    QLineEdit *sle_dh;         // his telephone
    QLineEdit *sle_khmc;       // customer
    uo_comctl_datetime *uo_1;  // start date
    nvo_color_editmask *em_1;  // start time
    uo_comctl_datetime *uo_2;  // end date
    nvo_color_editmask *em_2;  // end time
    QLineEdit *sle_bz;         // note
    nvo_color_editmask *em_3;  // deposit
};
