#pragma once

#include "frontdesk/check_in/auto_rooms_data.h"
#include "platform/windows.h"

class QGroupBox;
class QLabel;
class QPushButton;
class nvo_color_dropdownlist;
class nvo_color_editmask;
class ole_skin;

// 自动选房 (modal, centred): a room type and a number of rooms, chosen for the group window's
// main guest. Opened with an auto_rooms::Request holding the group window's fields; 确定 adds
// the type and the count, runs auto_rooms::choose and shows its message. A refusal leaves the
// dialog open; once a choice has run (committed or rolled back) it closes returning true, so the
// group window shows its basket afresh. 退出 closes returning nothing.
class w_zdxf : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_zdxf(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void confirm();  // cb_1

    QGroupBox *gb_1;               // the frame around the fields
    QLabel *st_8;                  // "客房规格"
    nvo_color_dropdownlist *ddlb_1;  // the room types
    QLabel *st_1;                  // "开房数"
    nvo_color_editmask *em_1;      // the number of rooms wanted
    QPushButton *cb_1;             // "确定"
    QPushButton *cb_2;             // "退出"
    ole_skin *ole_1;               // the skin loader

    auto_rooms::Request m_request;  // the group window's fields, as handed over
};
