#pragma once

#include "frontdesk/settlement/bill.h"
#include "frontdesk/settlement/pay_edition.h"
#include "frontdesk/settlement/settlement_data.h"
#include "platform/windows.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class nvo_color_editmask;
class nvo_color_singlelineedit;
class ole_skin;
class uo_commandbutton;

// "客人结帐" (w_trans_pay) and its English copy "Settle accounts" (w_trans_pay_e): shows the bill
// of the guest handed over (userid/username_leavetopay; the merged bill in the property i_zbh),
// lets an entitled operator correct charges, choose the bank card, a stored-value card, the joint
// split or the run-away, and posts it (settlement::settle). A settled bill closes the window,
// unless a member of the merged bill is left, whose bill is loaded next. What the bill shows
// and allows is bill::Bill; this window only shows it. Opening it again while it is open loads
// the new hand-over in the new window and closes the earlier one.
class w_trans_pay : public SheetWindow, private settlement::Prompts {
    Q_OBJECT
public:
    explicit w_trans_pay(settlement::Language language = settlement::Language::Chinese, QWidget *parent = nullptr);

    void onOpen() override;
    void onClose() override;

    const bill::Bill &bill() const { return m_bill; }

private:
    void build();
    void layOut();
    void orderTabs();  // the design's Tab order, where the edition has one
    void connectControls();

    void load();            // cb_4: the bill of the guest handed over
    void chooseGuest();     // cb_1
    void payJointly();      // cb_5
    void post(std::optional<settlement::Request> request);  // cb_2 and the joint split
    void finish(const settlement::Request &request, const settlement::Outcome &outcome);
    void printVoucher(const settlement::Request &request, const settlement::VoucherAmounts &amounts);
    void correctStay(int row);
    void sortStays(int column);  // a click on a heading of dw_2
    void correctCharge(int row, int column);

    // Runs a step of the bill, then shows the bill and what it has to say.
    void act(const std::function<void()> &step);
    void render();
    void renderLists();

    // settlement::Prompts
    bool confirmRunAway(const QString &title, const QString &text) override;
    bool confirmCard(const QString &card, const QString &text, bool passwordRequired) override;

    const pay_edition::Edition &m_edition;
    bill::Bill m_bill;
    bool m_rendering = false;
    // dw_2's order: the latest heading clicked (-1: none, the bill's order) and its direction;
    // m_stayRows[row] is the bill's stay shown in that row.
    int m_staysSortColumn = -1;
    bool m_staysAscending = true;
    QList<int> m_stayRows;
    bool m_posting = false;  // cb_2 is running: a second press does nothing

    uo_commandbutton *cb_1;  // 选择客人: the guest finder
    QPushButton *cb_4;       // hidden: loads the bill (the finder and the merged bill raise it)
    QGroupBox *gb_2;         // the guest panel
    QLabel *st_2, *st_11;    // 客人编号
    QLabel *st_1, *st_12;    // 客人姓名
    QLabel *st_7, *st_14;    // 登记时间
    QLabel *st_5, *st_15;    // 客人类型
    QLabel *st_3, *st_13;    // 性别
    QLabel *st_6, *st_16;    // 付费方式
    QLabel *st_8, *st_17;    // 预付款额 (red)
    QLabel *st_9, *st_18;    // 签单部门: sign-bill guests only
    QLabel *st_10, *st_19;   // 签单人: sign-bill guests only
    QLabel *st_20;           // the note for sign-bill guests
    QGroupBox *gb_1;         // around dw_1, captioned 仍然未退房间 when skins are off
    QLabel *st_30;           // the same words over dw_1 when skins are on
    QLabel *st_4;            // the grey backdrop behind dw_1
    QTableWidget *dw_1;      // the guest's rooms still in house
    QLabel *t_1;             // the note under dw_1: rooms left, or choose a guest
    QGroupBox *gb_3;         // around dw_2 and dw_3
    QTableWidget *dw_2;      // the unsettled stays; 客房费 editable with the room-price right
    QTableWidget *dw_3;      // other charges per room: 电话费, 餐饮费, 杂费
    QLabel *st_28;
    nvo_color_singlelineedit *sle_3;  // room charges
    QLabel *st_26;
    nvo_color_singlelineedit *sle_1;  // dining
    QLabel *st_27;
    nvo_color_singlelineedit *sle_2;  // telephone
    QLabel *st_29;
    nvo_color_singlelineedit *sle_4;  // sundry
    QLabel *st_23;                    // 金额合计￥…元
    QLabel *st_24;
    nvo_color_editmask *em_1;         // the amount to collect, red below 0
    QLabel *st_25;
    QCheckBox *cbx_3;                 // 银行卡
    QCheckBox *cbx_1;                 // 签单: set by the load only
    QCheckBox *cbx_2;                 // 客人逃账
    QCheckBox *cbx_4;                 // 一卡通储值卡号
    nvo_color_singlelineedit *sle_5;  // the stored-value card number
    QPushButton *cb_5;                // 联合结帐
    uo_commandbutton *cb_2;           // 确认(&Y): post
    uo_commandbutton *cb_3;           // 取消(&N) (Esc)
    QLabel *st_31;                    // the note on the room-price right
    ole_skin *ole_1;                  // the skin loader
};
