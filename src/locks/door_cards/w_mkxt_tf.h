#pragma once

#include "locks/door_cards/w_mkxt.h"

// Cancels the card of a room whose check-in was cancelled (title "门卡接口测试"): opened with "|room"
// (card_window_parm.h; a plain text is taken as the room) after the cancellation was committed,
// it asks, cancels the card lying on the lock server's encoder, asks again after each failure,
// and closes itself, returning the room when the card was not cancelled. Not shown: the operator
// sees only its questions. Opened with "guest|room1;room2" it writes the guest's cards of those
// rooms instead, each valid for his stay there as now stored (check-in, renewal, a new room), and
// returns the rooms left without a card. The controls and buttons are those of w_mkxt.
class w_mkxt_tf : public w_mkxt {
    Q_OBJECT
public:
    w_mkxt_tf();

public slots:
    // The cancel run.
    void ue_1() override;
};
