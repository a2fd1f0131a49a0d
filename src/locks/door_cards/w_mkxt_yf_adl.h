#pragma once

#include "locks/door_cards/ic_card_window.h"

// The card of an extended stay, also the re-issue of any guest card: a complete guest card for
// the room, from the stay of the guest in it (start 入住时间, end by the stay).
// Parameter (card_window_parm.h): "guest|room".
class w_mkxt_yf_adl final : public door_cards::IcCardWindow {
    Q_OBJECT
public:
    explicit w_mkxt_yf_adl(QWidget *parent = nullptr);

protected:
    void ue_1() override;
};
