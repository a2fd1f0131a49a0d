#pragma once

#include "members/onecard/card_change_data.h"
#include "members/onecard/card_form.h"

#include <optional>

// "修改会员": one account changed (the card number, stored value and uses stay), its points copied to the linked VIP profiles.
class w_xghy : public CardForm {
    Q_OBJECT
public:
    explicit w_xghy(QWidget *parent = nullptr);
    void onOpen() override;

protected:
    void save() override;

private:
    void showAccount(const card_change::Loaded &account);

    QString ls_hybh;  // the card opened with
    std::optional<card_change::Loaded> m_loaded;
};
