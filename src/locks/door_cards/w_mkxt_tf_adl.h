#pragma once

#include "locks/door_cards/ic_card_window.h"

// The check-out card cancel: the card on the reader is blanked (24 zero bytes).
// Parameter (card_window_parm.h): "|room".
class w_mkxt_tf_adl final : public door_cards::IcCardWindow {
    Q_OBJECT
public:
    explicit w_mkxt_tf_adl(QWidget *parent = nullptr);

protected:
    void ue_1() override;
};
