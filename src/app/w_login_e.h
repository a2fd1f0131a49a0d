#pragma once

#include "app/w_login.h"

// "User login": the login window in English. The visible Ok button runs the login with English
// messages; Enter (the hidden default button) and every other message stay Chinese.
class w_login_e : public w_login {
    Q_OBJECT
public:
    explicit w_login_e(QWidget *parent = nullptr);

    // The messages of the Ok button.
    static login::Texts buttonTexts();

protected:
    QLabel *st_3;

private:
    static Captions englishCaptions();
};
