#pragma once

#include "locks/door_cards/card_window_parm.h"
#include "platform/windows.h"

// Guest cards on the card encoder (title "门卡接口"): opened with a guest number
// (card_window_parm.h, with the guest's rooms when the opener names them), it writes as many
// cards as the operator lays on the encoder, each for a room the guest occupies, and closes when
// the operator declines another one. It returns the same form naming the rooms named that got no
// card. Opened with "|room" (no guest) it cancels that room's card instead. Not shown: the
// operator sees only its message boxes.
class w_mk : public ResponseWindow {
    Q_OBJECT
public:
    w_mk();

    void onOpen() override;

public slots:
    // The card dialogue.
    void ue_1();

private:
    void closeLeaving(const QStringList &written);

    door_cards::CardWindowParm m_parm;  // the guest (i_krbh) and the rooms expected
};
