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

    nvo_color_editmask *em_3;  // deposit
    nvo_color_editmask *em_4;  // amount
};
