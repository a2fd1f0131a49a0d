#pragma once

#include "frontdesk/registration/registration_window.h"

class QLabel;
class QLineEdit;
class nvo_color_singlelineedit;

// "会员登记" (and its English edition "Member registration", w_trans_registerhy_e): registers a
// member or VIP guest as a new guest account before check-in. The shared registration form
// (registration_window.h) with the member card: leaving the card number looks the member up
// and fills the form (member_registration.h).
class w_trans_registerhy : public RegistrationWindow {
    Q_OBJECT
public:
    explicit w_trans_registerhy(registration_form::Language language = registration_form::Language::Chinese,
                                QWidget *parent = nullptr);

protected:
    void addOwnFields(registration_form::Form &form) const override;
    void startEntry() override;

private:
    void lookUpCard();

    QLabel *st_25;                     // caption of sle_hy
    nvo_color_singlelineedit *sle_hy;  // member card number (plain look, losefocus looks it up)
    QLabel *st_26;                     // caption of sle_8
    QLineEdit *sle_8;                  // the member's points (not stored)
};
