#pragma once

#include "locks/door_cards/ic_card_window.h"

// The room-change cards: the card of the room left is blanked, then a guest card for the new
// room is written from the guest's stay there, read after the cancel. The lock system code is
// checked before the first card call; a new room that gets no card leaves the old card blank.
// Parameter (card_window_parm.h): "userid|old room;new room", userid being the guest number.
class w_mkxt_hf_adl final : public door_cards::IcCardWindow {
    Q_OBJECT
public:
    explicit w_mkxt_hf_adl(QWidget *parent = nullptr);

protected:
    void ue_1() override;
};
