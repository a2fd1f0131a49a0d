#pragma once

#include "platform/windows.h"

#include <QString>

class QLabel;
class nvo_color_dropdownlist;
class uo_picbutton_exit;
class uo_picbutton_ok;

// The cash point chooser "选择收银点", where charge entry begins. Modal; its parameter is the
// room the consumption is for (the room board's 增加消费), or none (the frame menu). 确定 makes the
// chosen point the one the cashier sells at (g_syd) and opens the cashier w_krxf with the room;
// a cashier open already is brought to the front and takes the point and the room over (see
// w_krxf::takeOver). 退出 leaves everything as it was.
class w_xzsyd : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_xzsyd(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void confirm();  // uo_1

    QLabel *st_1;                 // "收银点名称："
    nvo_color_dropdownlist *ddlb_1;  // every cash point, sorted, the first preselected
    uo_picbutton_ok *uo_1;        // confirms
    uo_picbutton_exit *uo_2;      // leaves

    QString t_fjh;  // the room passed at opening; empty: none
};
