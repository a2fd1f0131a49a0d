#pragma once

#include "platform/money.h"
#include "platform/windows.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class nvo_color_dropdownlist;
class nvo_color_singlelineedit;

// "联合结帐": the operator splits the bill total into a cash, a sign-bill and a bank-card part
// and names the credit unit and the signer. Opened by the settlement window with the bill total
// (plain amount text) as its parameter; 确定 closes it with the split (settlement::JointParts)
// once joint_split accepts it, and the settlement window posts that split. A refused split keeps
// the dialog open with everything as typed; 取消 and the close box give no answer. Writes nothing.
class w_lhjz : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_lhjz(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void confirm();  // cb_1

    Money m_total;                    // truepay: the bill total to split
    QLabel *st_1;                     // "现金："
    QLineEdit *sle_1;                 // the cash part
    QLabel *st_2;                     // "签单："
    QLineEdit *sle_2;                 // the sign-bill part
    QLabel *st_3;                     // "银行卡："
    QLineEdit *sle_3;                 // the bank-card part
    QLabel *st_15;                    // "签单单位"
    nvo_color_dropdownlist *ddlb_7;   // the credit unit
    QLabel *st_16;                    // "签单人"
    nvo_color_singlelineedit *sle_4;  // the signer, at most 30 characters
    QPushButton *cb_1;                // 确定
    QPushButton *cb_2;                // 取消
};
