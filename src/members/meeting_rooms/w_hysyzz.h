#pragma once

#include "members/meeting_rooms/room_window.h"

class QTreeWidget;

// "会议室预定转租用": turns a booking, chosen from every room's bookings by a double-click, into a
// rental of the room the window is opened for. Stays open afterwards as entered; the room's
// guard refuses a second rental and a booking converted meanwhile is refused.
class w_hysyzz : public RoomWindow {
    Q_OBJECT
public:
    explicit w_hysyzz(QWidget *parent = nullptr);

    void onOpen() override;

private:
    void listBookings();   // ue_1, posted by the open event
    void loadBooking();    // tv_1 double-clicked
    void convert();

    qint64 i_id = 0;           // the booking last loaded
    QGroupBox *gb_2;           // frames tv_1
    QTreeWidget *tv_1;         // bookings: the booker as label, the id as data
    nvo_color_editmask *em_5;  // deposit paid with the booking, shown only
    nvo_color_editmask *em_4;  // extra deposit
    nvo_color_editmask *em_3;  // amount
};
