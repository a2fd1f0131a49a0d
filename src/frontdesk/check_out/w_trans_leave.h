#pragma once

#include "frontdesk/check_out/check_out_form.h"
#include "platform/windows.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class nvo_color_editmask;
class nvo_color_singlelineedit;
class ole_skin;
class uo_commandbutton;

// "客人退房" (w_trans_leave) and its English copy "Check out" (w_trans_leave_e): shows one
// guest handed over by a room board or chosen in the guest finder, lets the operator move the
// rooms that leave now to the right-hand list, correct or discount their amounts, and confirm
// (check_out::confirm, the dialog commits). After a commit the window closes and, with the
// leavetopay setting on and no room left, the guest goes on to settlement. Closing refreshes the
// open room boards. What the fields mean and allow is check_out_form.h.
class w_trans_leave : public SheetWindow {
    Q_OBJECT
public:
    explicit w_trans_leave(check_out_form::Language language = check_out_form::Language::Chinese,
                           QWidget *parent = nullptr);

    void onOpen() override;
    bool onCloseQuery() override;
    void onClose() override;

    const check_out_form::Form &form() const { return m_form; }

    // What 确定/退房 calls to confirm and commit a check-out: check_out::confirm, or a test's
    // stand-in (an empty function restores it): how the dialog closed.
    using Confirmation = std::function<check_out::Confirmed(const check_out::Request &request, QWidget *owner)>;
    static void setConfirmation(Confirmation confirmation);

private:
    void buildGuestPanel();
    void buildLists();
    void buildRoomPanel();
    void buildAmounts();
    void layOut();
    void keepTabToAmounts();  // the design's Tab stops, where the edition has only those
    void connectControls();

    void loadGuest();     // cb_6: the guest of userid/username_regtostay
    void chooseGuest();   // cb_3
    void confirm();       // cb_4
    // Runs a step of the form, then shows the form and what it has to say.
    void act(const std::function<void()> &step);
    void render();
    void renderLists();
    void renderRoom();
    void renderCards();

    const check_out_form::Edition &m_edition;
    check_out_form::Form m_form;
    bool m_rendering = false;

    QGroupBox *gb_3;  // the guest panel
    QLabel *st_1;     // caption of st_18
    QLabel *st_18;    // name
    QLabel *st_2;     // caption of st_19
    QLabel *st_19;    // sex
    QLabel *st_7;     // caption of st_20
    QLabel *st_20;    // native place
    QLabel *st_8;     // caption of st_21
    QLabel *st_21;    // ethnic group
    QLabel *st_9;     // caption of st_22
    QLabel *st_22;    // document type
    QLabel *st_10;    // caption of st_23
    QLabel *st_23;    // document number
    QLabel *st_12;    // caption of st_24
    QLabel *st_24;    // persons with the guest
    QLabel *st_14;    // caption of st_25
    QLabel *st_25;    // payment kind
    QLabel *st_13;    // caption of st_17
    QLabel *st_17;    // registered at
    QLabel *st_15;    // caption of st_26
    QLabel *st_26;    // deposit
    QLabel *st_11;    // caption of st_27
    QLabel *st_27;    // guest type
    QLabel *st_16;    // caption of st_28
    QLabel *st_28;    // who signs (sign-bill guests)
    uo_commandbutton *cb_3;  // 选择客人: the guest finder

    QGroupBox *gb_1;         // the two lists
    QLabel *st_54;           // its caption while skins are on
    QListWidget *lb_1;       // rooms that stay
    QListWidget *lb_2;       // rooms that leave now
    uo_commandbutton *cb_1;  // ">"
    uo_commandbutton *cb_2;  // ">>"
    uo_commandbutton *cb_8;  // "<"
    uo_commandbutton *cb_9;  // "<<"

    QGroupBox *gb_2;        // the room shown
    QLabel *st_55;          // its caption while skins are on
    QLabel *st_29;          // caption of st_39
    QLabel *st_39;          // room
    QLabel *st_30;          // caption of st_40
    QLabel *st_40;          // room type
    QLabel *st_51;          // caption of st_52
    QLabel *st_52;          // pricing mode: 按天, 按小时, 按月
    QLabel *st_31;          // caption of st_41
    QLabel *st_41;          // floor
    QLabel *st_34;          // caption of st_42
    QLabel *st_42;          // unit price
    QLabel *st_35;          // caption of st_43
    QLabel *st_43;          // discount
    QLabel *st_32;          // caption of st_44, by mode
    QLabel *st_44;          // planned days (hours)
    QLabel *st_33;          // caption of st_45
    QLabel *st_45;          // planned price
    QLabel *st_37;          // caption of st_46, by mode
    QLabel *st_46;          // days (hours, months) counted
    QLabel *st_36;          // caption of st_47
    QLabel *st_47;          // checked in at
    QLabel *st_38;          // caption of mle_1
    QPlainTextEdit *mle_1;  // the check-in remark (nothing typed here is kept)
    QLabel *st_48;          // caption of st_49
    QLabel *st_49;          // the room charge

    QLabel *st_4;                      // caption of em_1, by mode
    nvo_color_singlelineedit *em_1;    // days counted (display only)
    QLabel *st_5;                      // caption of em_2, by mode
    nvo_color_singlelineedit *em_2;    // days charged
    QCheckBox *cbx_2;                  // 会员退房
    QLabel *st_53;                     // caption of sle_1
    nvo_color_singlelineedit *sle_1;   // member card number
    QCheckBox *cbx_3;                  // 一卡通
    QLabel *st_56;                     // caption of sle_2
    nvo_color_singlelineedit *sle_2;   // one-card discount card number
    QLabel *st_6;                      // caption of em_3
    nvo_color_editmask *em_3;          // the room's amount due, "###,###,###.00"
    QLabel *st_50;                     // "元"
    QCheckBox *cbx_1;                  // hidden: a check-out was committed
    uo_commandbutton *cb_4;            // 确定/退房
    uo_commandbutton *cb_5;            // 取消/ 关闭 (Esc)
    QLabel *st_57;                     // the note on the room-price right
    QPushButton *cb_6;                 // hidden: loads the guest (the guest finder raises it)
    QPushButton *cb_7;                 // hidden: computes the room shown
    ole_skin *ole_1;                   // the skin loader
};
