#pragma once

#include "locks/door_cards/ic_card_window.h"

// The check-in cards: a guest card for each room of the parameter (the guest's rooms just
// checked into), asked room by room. Each card starts at the time of the run and ends by the
// guest's stay in that room, a day stay at noon. A room without a stay of the guest, or whose lock
// bytes another room shares, is reported and passed over; No at a question ends the run.
// Parameter (card_window_parm.h): "guest|room1;room2;...".
class w_mkxt_kf_adl final : public door_cards::IcCardWindow {
    Q_OBJECT
public:
    explicit w_mkxt_kf_adl(QWidget *parent = nullptr);

protected:
    void ue_1() override;
};
