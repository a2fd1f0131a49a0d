#pragma once

#include "platform/windows.h"

class QLabel;
class nvo_color_dropdownlist;
class nvo_color_singlelineedit;
class uo_commandbutton;

// "总台终端配置": binds this PC to one of the front-desk terminals of u_zdszb. The operator
// named on duty confirms with his password. A terminal not registered before is marked
// registered with that operator on duty and his shift opened in u_zbyb; a registered one is
// only bound (after a question). Returns "1" after a registration, nothing otherwise.
class w_ztzdpz : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_ztzdpz(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void fillTerminals();
    void fillOperators();
    void registerTerminal();
    // The chosen operator may log in and `typed` is his password (a message otherwise).
    bool operatorConfirmed(const QString &operatorName, const QString &typed);

    QLabel *st_1;
    nvo_color_dropdownlist *ddlb_1;
    QLabel *st_2;
    nvo_color_dropdownlist *ddlb_2;
    QLabel *st_3;
    nvo_color_singlelineedit *sle_1;
    uo_commandbutton *cb_1;
    uo_commandbutton *cb_2;
};
