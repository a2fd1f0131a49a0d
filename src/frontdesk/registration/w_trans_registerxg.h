#pragma once

#include "frontdesk/registration/earlier_guest_form.h"
#include "frontdesk/registration/registration_change_data.h"
#include "frontdesk/registration/registration_window.h"

#include <optional>

class QLineEdit;
class QPushButton;

// "修改登记": corrects the registration of a guest who has not settled and left. The operator
// types the guest's number into sle_bh and presses Enter; the form shows the account; 确定 checks
// the required fields and the blacklist and writes the form back into that loaded guest
// (registration_change::saveChange), whatever sle_bh shows by then, and closes; a failed save
// keeps it open with what was typed, and a lookup that finds nobody empties the form. The shared
// registration form (registration_window.h) with its lists, 重置 and field events; here the
// guest type is shown, not chosen, and the ID-number check also fills 从何处 (sle_4).
class w_trans_registerxg : public RegistrationWindow, public earlier_guests::Form {
    Q_OBJECT
public:
    explicit w_trans_registerxg(QWidget *parent = nullptr);

    void onOpen() override;
    void save() override;
    void fillPersonalData(const earlier_guests::PersonalData &guest) override;

    // The action of Enter in sle_bh: loads the guest of that number.
    void lookUp();
    // The guest the last successful lookup loaded.
    const std::optional<registration_change::Loaded> &loaded() const { return m_loaded; }

private:
    void showGuest(const registration_change::Loaded &guest);
    void hideSignBill();

    QLineEdit *sle_bh;   // the guest's number, the lookup's key
    QPushButton *cb_4;   // "...": the earlier-guest lookup, never shown here

    std::optional<registration_change::Loaded> m_loaded;
};
