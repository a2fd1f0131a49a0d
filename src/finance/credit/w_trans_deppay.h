#pragma once

#include "finance/credit/sign_bill_payment_data.h"
#include "platform/windows.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class nvo_color_singlelineedit;
class ole_skin;
class uo_commandbutton;
class uo_dwsort;
namespace dw {
class DataWindow;
}

// "签单结账": a credit unit is chosen from the unit list, its open bills are moved by double
// clicks into the chosen list, and 付    款 books the unit's payment for them
// (sign_bill_payment::post). The chosen list holds bills of the chosen unit only: it is emptied
// whenever the unit changes and after every posting.
class w_trans_deppay : public SheetWindow {
    Q_OBJECT
public:
    explicit w_trans_deppay(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void build();
    void layOut();
    void reset();                                // cb_2
    void chooseUnit(int row, const QString &column);  // dw_1 clicked
    void moveIn(int row);                        // dw_2 double-clicked
    void moveBack(int row);                      // dw_3 double-clicked
    // The unit box, the payer box and the chosen list as the posting takes them.
    sign_bill_payment::Payment payment() const;
    void showAmount();
    void detail();                               // cb_1
    void pay();                                  // cb_3
    void listBills();                            // dw_2 for depname; dw_3 emptied

    QString depname;  // the chosen unit
    QString userid;   // the guest of the bill last moved in since the last unit click

    uo_dwsort *dw_1;             // the units (dw_trans_deppay1)
    QPlainTextEdit *mle_1;       // "签单单位"
    dw::DataWindow *dw_2;        // the unit's open bills (dw_trans_deppay21)
    QLabel *st_31;               // "未结款"
    dw::DataWindow *dw_3;        // the chosen bills
    QLabel *st_32;               // "预结款"
    QPlainTextEdit *mle_2;       // "结款清单"
    QGroupBox *gb_1;             // around the two bill lists
    QLabel *st_1;
    QLineEdit *sle_1;            // the chosen unit
    QLabel *st_2;
    QLineEdit *sle_2;            // the amount to pay
    QLabel *st_3;
    nvo_color_singlelineedit *sle_3;  // who pays for the unit
    QGroupBox *gb_2;             // separator line
    QLabel *st_4;                // the note
    uo_commandbutton *cb_1;      // 详    细(&M)
    uo_commandbutton *cb_3;      // 付    款(&Y)
    uo_commandbutton *cb_4;      // 关    闭(&N)
    QPushButton *cb_2;           // 重置, hidden
    ole_skin *ole_1;
};
