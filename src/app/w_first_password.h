#pragma once

#include "platform/windows.h"

class nvo_color_singlelineedit;
class uo_commandbutton;

// The first use of a new database: the system administrator's password, typed twice. No
// password ships with the program, so nothing else starts until one is set. Returns the
// password, or nothing when cancelled.
class w_first_password : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_first_password(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void confirm();

    nvo_color_singlelineedit *sle_1;
    nvo_color_singlelineedit *sle_2;
    uo_commandbutton *cb_1;
    uo_commandbutton *cb_2;
};
