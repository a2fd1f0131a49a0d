#pragma once

#include "members/onecard/card_form.h"

// "修改会员": one account changed (the card number, stored value and uses stay), its points copied to the linked VIP profiles.
class w_xghy : public CardForm {
    Q_OBJECT
public:
    explicit w_xghy(QWidget *parent = nullptr);

protected:
    void save() override;
};
