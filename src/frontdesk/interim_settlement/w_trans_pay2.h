#pragma once

#include "frontdesk/interim_settlement/interim_data.h"
#include "platform/windows.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class nvo_color_editmask;
class nvo_color_singlelineedit;
class ole_skin;
class uo_commandbutton;

// "中途结帐": the checked-out rooms of a guest who keeps other rooms, one line per room in
// "未结费用" (dw_4); a double-click moves a line to "预结费用" (dw_5) and back, and 确认 settles the
// lines of dw_5 (interim::post) by the guest's payment kind, the bank card when cbx_3 is ticked.
// The guest comes from userid/username_leavetopay, at opening and from the guest finder (cb_1,
// which raises cb_4). The run-away box cbx_2 stays hidden; its write-off is interim::writeOff.
class w_trans_pay2 : public SheetWindow {
    Q_OBJECT
public:
    explicit w_trans_pay2(QWidget *parent = nullptr);

    void onOpen() override;
    void onClose() override;

    // What the window holds (for the tests and the voucher).
    const QString &userid() const { return m_guest; }
    const QString &username() const { return m_name; }
    const QList<interim::Line> &leftLines() const { return m_left; }
    const QList<interim::Line> &chosenLines() const { return m_chosen; }
    settlement::PaymentKind paymentKind() const { return m_kind; }

private:
    void build();
    void layOut();
    void load();                     // cb_4
    void chooseGuest();              // cb_1
    void move(bool toChosen, int row);  // double-click on dw_4 / dw_5
    void tickBankCard(bool ticked);  // cbx_3
    void tickRunAway(bool ticked);   // cbx_2
    void post();                     // cb_2
    void clear();
    void renderLines();
    void showTotal();

    QString m_guest;  // userid
    QString m_name;   // username
    std::optional<interim::Bill> m_bill;
    QList<interim::Line> m_left;    // dw_4
    QList<interim::Line> m_chosen;  // dw_5
    settlement::PaymentKind m_kind = settlement::PaymentKind::Cash;
    bool m_posting = false;

    uo_commandbutton *cb_1;  // 选择客人
    QPushButton *cb_4;       // hidden: loads the guest handed over
    QGroupBox *gb_2;
    QLabel *st_2, *st_11;    // 客人编号
    QLabel *st_1, *st_12;    // 客人姓名
    QLabel *st_7, *st_14;    // 登记时间
    QLabel *st_5, *st_15;    // 客人类型
    QLabel *st_3, *st_13;    // 性别
    QLabel *st_6, *st_16;    // 付费方式
    QLabel *st_8, *st_17;    // 预付款额
    QLabel *st_9, *st_18;    // 签单部门
    QLabel *st_10, *st_19;   // 签单人
    QLabel *st_20;           // the hint for sign-bill guests
    QGroupBox *gb_1;         // 仍然未退房间
    QLabel *st_30;
    QLabel *st_4;            // the grey backdrop behind dw_1
    QTableWidget *dw_1;      // rooms still occupied
    QLabel *t_1;
    QTableWidget *dw_2;      // hidden: the unsettled stays
    QTableWidget *dw_3;      // hidden: the open other charges
    QGroupBox *gb_3;
    QLabel *st_31;
    QTableWidget *dw_4;      // 未结费用
    QLabel *st_32;
    QTableWidget *dw_5;      // 预结费用
    QLabel *st_28, *st_26, *st_27, *st_29;                     // hidden captions
    nvo_color_singlelineedit *sle_3, *sle_1, *sle_2, *sle_4;  // hidden sums
    QLabel *st_23;           // 金额合计￥…元
    QLabel *st_24;
    nvo_color_editmask *em_1;  // the amount to collect
    QLabel *st_25;
    QCheckBox *cbx_3;        // 银行卡
    QCheckBox *cbx_1;        // 签单: set by the load only
    QCheckBox *cbx_2;        // 客人逃账: hidden
    uo_commandbutton *cb_2;  // 确认(&Y)
    uo_commandbutton *cb_3;  // 取消(&N)
    QLabel *st_33;
    ole_skin *ole_1;
};
