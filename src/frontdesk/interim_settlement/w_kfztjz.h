#pragma once

#include "frontdesk/interim_settlement/kfztjz_data.h"
#include "platform/windows.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class ole_skin;

// "其他费中途结帐": a guest in the house pays one kind of other charges of one room before the
// check-out. A double-click on a stay of dw_2 chooses the guest and room, ddlb_1 the kind; the
// unsettled amount (sle_wj) is read again at each of these choices, and 确定 pays the typed
// amount (other_charges::pay, which checks it once more in its statement), then offers the
// interim voucher. The bank-card box cbx_3 stays hidden.
class w_kfztjz : public SheetWindow {
    Q_OBJECT
public:
    explicit w_kfztjz(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void findRoom();            // Enter in sle_1
    void chooseStay(int row);   // double-click on dw_2
    void showUnsettled();       // ddlb_1 chosen
    void settle();              // cb_3
    void clear();

    QList<other_charges::Stay> m_stays;
    QString i_bh;    // the guest of the stay last chosen
    QString i_fjmc;  // its room

    QGroupBox *gb_1;     // 在住客人
    QLabel *st_1;
    QLineEdit *sle_1;    // room to find
    QTableWidget *dw_2;  // the current stays
    QLabel *st_8;
    QLineEdit *sle_fj;   // room
    QLabel *st_9;
    QLineEdit *sle_bh;   // guest number
    QLabel *st_2;
    QComboBox *ddlb_1;   // charge kind
    QLabel *st_6;
    QLineEdit *sle_wj;   // unsettled amount
    QLabel *st_4;
    QLineEdit *sle_jz;   // amount to settle
    QLabel *st_7;
    QLineEdit *sle_5;    // cashier
    QLabel *st_5;
    QLineEdit *sle_3;    // remark, never stored
    QCheckBox *cbx_3;    // 银行卡, hidden
    QPushButton *cb_3;   // 确定
    QPushButton *cb_4;   // 退出
    QLabel *st_3;        // the note
    ole_skin *ole_1;
};
