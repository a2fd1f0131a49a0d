#pragma once

#include "uikit/w_renskin.h"

class QLineEdit;
class QPushButton;

// "会员密码": the guest types the password of the stored-value card being paid with. Opened with
// the card number as its parameter; it closes with the answer stored_value::kPasswordConfirmed
// only when the typed text is the card's password (stored_value::passwordMatches). A wrong password keeps it open with the
// typed text selected for another try; "取消", Esc and the close box give no answer. Writes
// nothing.
class w_hymm : public w_renskin {
    Q_OBJECT
public:
    explicit w_hymm(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void check();  // cb_2

    QString ls_js;     // the card number, from the open parameter
    QPushButton *cb_1;  // the caption "会员密码:" (a button with no action)
    QLineEdit *sle_1;   // the typed password, hidden
    QPushButton *cb_2;  // 确定: check the password
    QPushButton *cb_3;  // 取消: close without an answer
};
