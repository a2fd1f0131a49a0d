#pragma once

#include "frontdesk/boards/info_board.h"
#include "frontdesk/boards/w_search_room_info.h"

class QLabel;
class QLineEdit;
class QPushButton;
class nvo_color_dropdownlist;
class uo_imflatbutton;

// The room information board (w_room_info, and in English w_room_info_e): the room status board
// without the detail pane, and with the state panel gb_1 under the room list. A click on a room
// puts it into the panel ("将编号为" room "的房间从状态" state "修改到" target); from there the
// operator changes its state by hand, allows or withdraws its check-out for housekeeping, or
// returns every cleaned, out-of-order or held room to vacant. While a board is open g_ystf is
// "1", which the pop-up's sundry-fee entry reads.
class w_room_info : public w_search_room_info {
    Q_OBJECT
public:
    explicit w_room_info(const info_board::Edition &edition = info_board::chinese());

    // The state panel.
    QLabel *st_9 = nullptr;                  // before the room
    QLineEdit *sle_1 = nullptr;              // the room clicked last
    QLabel *st_10 = nullptr;                 // before its state
    QLineEdit *sle_2 = nullptr;              // its state
    uo_imflatbutton *cb_10 = nullptr;        // changes it to the target state
    nvo_color_dropdownlist *ddlb_1 = nullptr;  // the target state
    QPushButton *cb_12 = nullptr;            // allows or withdraws its check-out
    uo_imflatbutton *cb_1 = nullptr;         // every room to be cleaned back
    uo_imflatbutton *cb_8 = nullptr;         // every out-of-order room back
    uo_imflatbutton *cb_9 = nullptr;         // every held room back

    void ue_1() override;
    void lv_1_clicked(int index) override;
    void onClose() override;

    const info_board::Edition &edition() const { return m_edition; }

protected:
    void boardOpened() override;

private:
    void buildPanel();
    void changeClicked();   // cb_10
    void permitClicked();   // cb_12
    void releaseClicked(uo_imflatbutton *button, int state);  // cb_1, cb_8, cb_9
    void emptyPanel();

    info_board::Edition m_edition;
};
