#pragma once

#include "frontdesk/reservations/reservation_data.h"
#include "platform/windows.h"

class GuestTree;
class QGroupBox;
class QLabel;
class QPushButton;
class nvo_color_editmask;
class nvo_color_singlelineedit;
class ole_skin;
class uo_commandbutton;
namespace dw {
class DataWindow;
}

// 预定处理: the guests holding reservations in a tree; one guest loaded (from the tree or by
// number) shows the guest panel, the guest's reservations and the deposit proposed. The clicked
// reservation, or all of them, are turned into stays (reservations::convert), or the clicked one
// is cancelled (reservations::cancel). After a conversion: door cards, the police check-in file,
// the success question with the voucher, and the window closes. Closing refreshes the open room
// boards. What the deposit field allows is restostay_form.h.
class w_trans_restostay : public SheetWindow {
    Q_OBJECT
public:
    explicit w_trans_restostay(QWidget *parent = nullptr);

    void onOpen() override;
    void onClose() override;

private:
    void buildGuestColumn();
    void buildGuestPanel();
    void buildRoomList();
    void buildFooter();
    void layOut();
    void connectControls();

    void fillTree();                        // ue_1
    void loadFromTree();                    // tv_1 double-click
    void loadGuest(const QString &number);  // sle_bh Enter, and the tree
    void showRooms(const QString &guest);   // dw_1 and the deposit proposal
    void chooseRow(int row);                // a click on dw_1: the row and its deposit
    void highlight(int row);                // the current row of dw_1, the only one selected

    void cancelReservation();  // cb_1 取消预定
    void convertClicked();     // cb_3 单个转入住
    void convertAll();         // cb_5 全部转入住
    void convert(const reservations::Conversion &conversion);
    void afterConversion(const reservations::Outcome &outcome, const reservations::Converted &done);
    // The police check-in files of the converted guest and companions, in the rooms recorded
    // for them (switch on).
    void reportToPolice(const QString &guest);

    QString guestNumber() const;  // st_22 trimmed
    QString rowText(int row, const QString &column) const;
    // The deposit to take, or none after telling the operator that em_3 holds no amount.
    std::optional<Money> depositTaken();

    QGroupBox *gb_1;                 // the left column
    QLabel *st_10;                   // its caption (skins on)
    nvo_color_singlelineedit *sle_bh;  // guest number + Enter
    GuestTree *tv_1;                 // the guests holding reservations

    QGroupBox *gb_2;  // the guest panel
    QLabel *st_22;    // guest number: the guest the conversions act on
    QLabel *st_23;    // name
    QLabel *st_24;    // document type
    QLabel *st_25;    // document number
    QLabel *st_26;    // guest type
    QLabel *st_27;    // payment kind
    QLabel *st_28;    // sign-bill unit
    QLabel *st_29;    // signer

    QGroupBox *gb_3;      // the room list
    QLabel *st_11;        // its caption (skins on)
    dw::DataWindow *dw_1;  // d_kfydb: the loaded guest's reservations

    QLabel *st_16;             // "收取预付押金(共计)"
    QLabel *st_18;             // "￥"
    nvo_color_editmask *em_3;  // the deposit: the operator on duty only
    QLabel *st_17;             // "元"
    QPushButton *cb_1;         // 取消预定
    uo_commandbutton *cb_5;    // 全部转入住
    uo_commandbutton *cb_3;    // 单个转入住
    uo_commandbutton *cb_6;    // 关闭 (Esc)
    QLabel *st_8;              // the help lines
    QLabel *st_12;
    QLabel *st_9;
    ole_skin *ole_1;

    bool m_onDuty = false;  // decided once, at opening
};
