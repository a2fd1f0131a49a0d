#pragma once

#include "members/onecard/card_form.h"

// "批量发卡": a range of card numbers issued as anonymous accounts, each with its opening bill.
class w_plzjhy : public CardForm {
    Q_OBJECT
public:
    explicit w_plzjhy(QWidget *parent = nullptr);

protected:
    void save() override;
};
