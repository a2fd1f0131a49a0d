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

    nvo_color_editmask *em_3;  // deposit
};
