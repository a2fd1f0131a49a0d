#pragma once

#include "app/w_login.h"

class QComboBox;
class QLineEdit;

// "酒店客房用户登录" of a chain store: the store, the operator name as typed and the password.
// OK and Enter both connect to the chosen store and then run the login of the OK button there.
class w_login_ls : public w_login {
    Q_OBJECT
public:
    explicit w_login_ls(QWidget *parent = nullptr);
    void onOpen() override;

protected:
    // Every attempt looks the store up again, reconnects and records the store's name before
    // the operator is checked.
    void runLogin(login::Key key) override;

    QLabel *st_3;
    QComboBox *ddlb_md;
    QLineEdit *sle_user;

private:
    void fillStores();
};
