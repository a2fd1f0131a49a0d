#pragma once

#include "frontdesk/check_in/basket_data.h"
#include "frontdesk/check_in/check_in_form.h"
#include "platform/windows.h"

#include <QList>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class nvo_color_dropdownlist;
class nvo_color_editmask;
class nvo_color_singlelineedit;
class ole_skin;
class uo_commandbutton;
class uo_dwsort;
namespace check_in {
struct CheckedIn;
}

// "客房入住" (w_trans_stay), its English copy "Check in" (w_trans_stay_e) and the group check-in
// "团体入住" (w_trans_stay_tt, every room for the group's main guest, with 自动选房): puts the rooms
// for the guest handed over by a registration or the guest finder into the check-in basket,
// prices them and completes the check-in (check_in::completeCheckIn). After a committed
// check-in: door cards, the police guest-report files (Chinese), the summary with the voucher
// question or the check-in form, and the window closes. Closing empties the guest's basket,
// refreshes the open room boards and clears the hand-over. What the fields mean and allow is
// check_in_form.h.
class w_trans_stay : public SheetWindow {
    Q_OBJECT
public:
    explicit w_trans_stay(check_in_form::Language language = check_in_form::Language::Chinese,
                          QWidget *parent = nullptr);
    // An edition of its own, as the group check-in (check_in_form::groupEdition()).
    explicit w_trans_stay(const check_in_form::Edition &edition, QWidget *parent = nullptr);

    void onOpen() override;
    void onClose() override;

    const check_in_form::Guest &guest() const { return m_guest; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // How a room of the free-room list is chosen.
    enum class Choice { Click, RowChange, Preselection };

    void buildHeader();
    void buildRoomChoice();
    void buildLists();
    void buildFooter();
    void layOut();
    void connectControls();

    // The hidden buttons' work.
    void fillTypes();     // cb_8: the room types, then 全部取消 and the guest header
    void loadGuest();     // cb_9: the guest handed over (userid/username_regtostay)
    void computePrice();  // cb_10
    void lookUpPrice();   // cb_11: the standard or contract price of rty, then the computation

    // The buttons.
    void add();           // cb_1 添加
    void cancelAll();     // cb_2 全部取消
    void removePicked();  // cb_3 删除
    void showTotals();    // cb_4 合计
    void complete();      // cb_5 完成
    void chooseGuest();   // cb_7 选择客人
    void chooseRooms();   // cb_12 自动选房 (group)

    void changeType();                   // ddlb_1
    void choosePricing(QRadioButton *);  // rb_1, rb_2
    void chooseRoom(int row, Choice how);
    // The group's re-pricing puts the days back to "1" and the discount to its first item.
    void resetEntryForRepricing();
    // The row i_row leaves the free-room list shown, after 添加.
    void takeChosenRowOffFreeRooms();
    void preselect(const QString &room);  // g_fjh
    void pickBasketRow(int row, const QString &column);

    // Writes st_21: the standard price of rty for the guest's stay type, or a contract guest's
    // agreed price; "0" when there is none.
    void priceChosenType();
    void reloadFreeRooms();
    // Reads the guest's basket into dw_2; em_3 shows "0" for an empty basket, else as `deposit`
    // says: the basket's total, the total unless another operator is on duty at this terminal
    // ("0" then), or what it holds.
    enum class DepositShown { Total, TotalUnlessAnotherOnDuty, AsTyped };
    void refreshBasket(DepositShown deposit);
    void pointAtBasketRoom(const QString &room);
    void afterCheckIn(const check_in::CheckedIn &done);
    void reportToPolice(const QString &guest);

    QString guestNumber() const;  // st_22 trimmed
    QString stayType() const;     // st_26
    check_in_form::PriceFields priceFields() const;
    void applyControls();

    const check_in_form::Edition &m_edition;

    QGroupBox *gb_1;         // the guest header
    QLabel *st_22;           // guest number, as handed over
    QLabel *st_23;           // guest name
    QLabel *st_24;           // document type
    QLabel *st_25;           // document number
    QLabel *st_26;           // stay type (客人类型)
    QLabel *st_27;           // payment kind
    QLabel *st_14;           // caption of st_28
    QLabel *st_28;           // sign-bill unit
    QLabel *st_3;            // caption of st_29
    QLabel *st_29;           // the person who signs
    uo_commandbutton *cb_7;  // 选择客人: the guest finder

    QGroupBox *gb_2;                    // room type, price and basket
    QLabel *st_8;                       // caption of ddlb_1
    nvo_color_dropdownlist *ddlb_1;     // room type: "选择客房规格．．．" and the types
    QLabel *st_9;                       // caption of st_21: the price name of the guest's stay type
    QLabel *st_21;                      // standard (or agreed) price of the chosen room
    QLabel *st_20;                      // caption of the pricing mode
    QRadioButton *rb_1;                 // 按天
    QRadioButton *rb_2;                 // 按小时
    QLabel *st_10;                      // caption of em_1: 预住天数 / 预住时数
    nvo_color_editmask *em_1;           // planned days (hours), "####" 1~60
    QLabel *st_11;                      // caption of ddlb_2
    nvo_color_dropdownlist *ddlb_2;     // discount
    QCheckBox *cbx_2;                   // 加床费: the extra bed
    nvo_color_singlelineedit *sle_jcf;  // extra-bed fee per day
    QLabel *st_15;                      // caption of st_30
    QLabel *st_30;                      // the chosen room
    QCheckBox *cbx_lz;                  // 是否零租: single beds are let
    QLabel *st_19;                      // caption of em_cws
    nvo_color_editmask *em_cws;         // free beds, or the beds let, "####" 1~60
    QLabel *st_12;                      // caption of sle_10
    nvo_color_singlelineedit *sle_10;   // amount due (display only)
    QLabel *st_13;                      // caption of em_2
    nvo_color_editmask *em_2;           // pre-priced amount, the basket row's price
    QCheckBox *cbx_bm;                  // 是否保密: confidential stays
    uo_commandbutton *cb_1;             // 添加
    uo_commandbutton *cb_2;             // 全部取消
    QPushButton *cb_12 = nullptr;       // 自动选房 (group edition)
    uo_dwsort *dw_2;                    // the basket (dw_trans_stay2)

    uo_dwsort *dw_1;           // the free-room list (dw_trans_stay5)
    QPlainTextEdit *mle_2;     // the note of the room being added
    QLabel *st_31;             // what mle_2 is for
    QPlainTextEdit *mle_4;     // the fixed note on price and deposit (display only)
    QLabel *st_32;             // the English notice
    QLabel *st_16;             // caption of em_3
    QLabel *st_18;             // "￥"
    nvo_color_editmask *em_3;  // deposit for the whole check-in
    QLabel *st_17;             // "元"
    QCheckBox *cbx_1;          // 银行卡: the deposit is paid by card
    uo_commandbutton *cb_3;    // 删除
    uo_commandbutton *cb_4;    // 合计
    uo_commandbutton *cb_5;    // 完成
    uo_commandbutton *cb_6;    // 关闭 (Esc)
    QPushButton *cb_8;         // hidden: the room types
    QPushButton *cb_9;         // hidden: the guest header (the guest finder raises it)
    QPushButton *cb_10;        // hidden: the price computation
    QPushButton *cb_11;        // hidden: the price lookup
    ole_skin *ole_1;           // the skin loader

    check_in_form::Guest m_guest;
    QString rno;                          // the room chosen in dw_1
    QString rty;                          // its type
    int i_row = 0;                        // its row, when chosen by a click or a row change
    QString tno;                          // the basket row picked in dw_2: room
    QString tty;                          // and type
    std::optional<QString> m_typeShown;   // the type condition of the free-room list
    QList<basket::FreeRoom> m_freeRooms;  // dw_1's rows
    basket::Contents m_basket;            // dw_2's rows
    bool m_checkedIn = false;             // the check-in committed: its basket is gone with it
    bool m_choosing = false;              // a room is being chosen: dw_1's row changes are ours
    bool m_priceTyped = false;            // em_2 holds what the operator typed, not a computed price
};
