#pragma once

#include "members/onecard/card_form.h"

// "一卡通发卡": one new one-card account, with the opening bill of a stored-value or count card.
class w_zjhy : public CardForm {
    Q_OBJECT
public:
    explicit w_zjhy(QWidget *parent = nullptr);

protected:
    void save() override;
};
