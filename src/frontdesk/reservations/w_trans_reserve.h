#pragma once

#include "frontdesk/check_in/basket_data.h"
#include "frontdesk/reservations/reservation_data.h"
#include "frontdesk/reservations/reserve_form.h"
#include "platform/windows.h"

#include <QList>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class nvo_color_dropdownlist;
class nvo_color_editmask;
class nvo_color_singlelineedit;
class ole_skin;
class uo_comctl_datetime;
class uo_commandbutton;
class uo_dwsort;

// 客人预定 (w_trans_reserve) and its English copy "Room reservation" (w_trans_reserve_e): one
// class, the language chosen by the window name. A modeless window of its own beside the frame.
// The operator reserves rooms for the guest handed over (userid/username_regtostay, or the guest
// finder): rooms in no basket go into the check-in basket 入住临时表 with days, amount, discount
// and note, and 完成 turns the lines this window added into reservations
// (reservations::complete). Closing removes the lines this window added and nothing else,
// refreshes the open room boards (Chinese) and clears the hand-over. What the fields mean and
// allow is reserve_form.h.
class w_trans_reserve : public SheetWindow {
    Q_OBJECT
public:
    explicit w_trans_reserve(reservations::Language language, QWidget *parent = nullptr);

    void onOpen() override;
    void onClose() override;

    // The basket lines this window added and still holds.
    const reserve_form::AddedLines &addedLines() const { return m_added; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildGuestPanel();
    void buildRoomEntry();
    void buildListsAndButtons();
    void layOut();
    // After a frame widened past `placedWidth` for the texts inside it: what stands right of it
    // moves along and the window widens.
    void widenBeside(QGroupBox *frame, int placedWidth);
    void connectControls();

    // The hidden buttons' routines.
    void fillTypes();      // cb_8: the room types, then 全部取消 and the guest panel
    void loadGuest();      // cb_9: the guest handed over (the guest finder raises it)
    void computeAmount();  // cb_10: sle_10 and em_2 from the price, the days and the discount
    void priceRoom();      // cb_11: st_21 for the room picked (rty), then the amount

    // The buttons.
    void add();           // cb_1 添加
    void cancelAll();     // cb_2 全部取消: this window's lines leave the basket, the entry resets
    void removePicked();  // cb_3 删除
    void complete();      // cb_5 完成
    void chooseGuest();   // cb_7 选择客人

    void changeType();  // ddlb_1
    void pickRoom(int row, bool byClick);
    void pickBasketRow(int row, const QString &column);
    void reloadFreeRooms();
    void refreshBasket();
    // Takes this window's lines out of the basket in one operation; false when that failed (it
    // has been reported).
    bool removeAddedLines();
    // True, after telling the operator, while the window holds lines of a guest other than the
    // one shown (their removal failed): 添加 and 完成 then stop.
    bool holdsAnotherGuestsLines();

    QString guestNumber() const;  // st_22 trimmed
    QString stayType() const;     // st_26 trimmed

    const reserve_form::Edition &m_edition;

    QGroupBox *gb_1;         // the guest panel
    QLabel *st_22;           // guest number, as handed over: the basket's owner
    QLabel *st_23;           // name
    QLabel *st_24;           // document type
    QLabel *st_25;           // document number
    QLabel *st_26;           // stay type (客人类型)
    QLabel *st_27;           // payment kind
    QLabel *st_14;           // caption of st_28
    QLabel *st_28;           // sign-bill department
    QLabel *st_3;            // caption of st_29
    QLabel *st_29;           // the person who signs
    uo_commandbutton *cb_7;  // 选择客人: the guest finder

    QGroupBox *gb_2;                   // the room entry and the basket
    QLabel *st_8;                      // caption of ddlb_1
    nvo_color_dropdownlist *ddlb_1;    // room type: "选择客房规格．．．" and the types
    QLabel *st_9;                      // caption of st_21: the price name of the guest's stay type
    QLabel *st_21;                     // price per day of the room picked
    QLabel *st_15;                     // caption of st_30
    QLabel *st_30;                     // the room picked in dw_1
    QLabel *st_19;                     // caption of em_cws
    nvo_color_editmask *em_cws;        // free beds of the room picked (display only)
    QLabel *st_20;                     // caption of the dates
    uo_comctl_datetime *uo_1;          // arrival
    QLabel *st_16;                     // "到"
    uo_comctl_datetime *uo_2;          // departure
    QLabel *st_10;                     // caption of em_1
    nvo_color_editmask *em_1;          // days, 1~60
    QLabel *st_11;                     // caption of ddlb_2
    nvo_color_dropdownlist *ddlb_2;    // discount
    QLabel *st_17;                     // caption of sle_1
    QLineEdit *sle_1;                  // booker
    QLabel *st_18;                     // caption of sle_2
    QLineEdit *sle_2;                  // booker's telephone
    QLabel *st_12;                     // caption of sle_10
    nvo_color_singlelineedit *sle_10;  // amount payable (display only)
    QLabel *st_13;                     // caption of em_2
    nvo_color_editmask *em_2;          // reserved amount of all the days, to the cent
    uo_commandbutton *cb_1;            // 添  加
    uo_commandbutton *cb_2;            // 全部取消
    uo_dwsort *dw_2;                   // the basket: this window's lines

    uo_dwsort *dw_1;          // the rooms that can be reserved
    QPlainTextEdit *mle_2;    // the note of the room being added
    QPlainTextEdit *mle_4;    // the fixed note: whole rooms, priced by the day
    uo_commandbutton *cb_3;   // 删除
    uo_commandbutton *cb_5;   // 完成
    uo_commandbutton *cb_6;   // 关闭 (Esc)
    QPushButton *cb_8;        // hidden: the room types
    QPushButton *cb_9;        // hidden: the guest panel (the guest finder raises it)
    QPushButton *cb_10;       // hidden: the amount
    QPushButton *cb_11;       // hidden: the price of the room picked
    ole_skin *ole_1;          // the skin loader

    QString rno;  // the room picked in dw_1
    QString rty;  // its type
    QString tno;  // the basket line picked in dw_2: room
    QString tty;  // and type
    int i_row = 0;  // dw_1's row of the room picked; 0 when none
    std::optional<QString> m_typeShown;   // the type condition of dw_1
    QList<basket::FreeRoom> m_freeRooms;  // dw_1's rows
    reserve_form::AddedLines m_added;     // the basket lines this window added
    bool m_picking = false;               // a click is picking: dw_1's row change is part of it
    int m_entryWidth = 0;                 // gb_2's width as the window's other controls stand for it
};
