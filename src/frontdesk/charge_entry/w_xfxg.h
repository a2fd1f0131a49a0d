#pragma once

#include "frontdesk/charge_entry/consumption_bill.h"
#include "platform/windows.h"

class QLabel;
class QLineEdit;
class nvo_color_editmask;
class uo_picbutton_exit;
class uo_picbutton_ok;

// "修改数量": a new whole quantity for one line of the bill being entered; the line's amount is
// shown as it stands. 确定 asks
// charge_entry::changeQuantity (the stock is only read): a refusal shows its message and keeps
// the dialog with the typed quantity; otherwise the line has changed in the bill and the dialog
// closes. 退出 closes with the bill untouched. A line index the bill does not have is said so
// when the dialog opens, and the dialog closes. It writes nothing to the database.
class w_xfxg : public ResponseWindow {
    Q_OBJECT
public:
    w_xfxg(charge_entry::Bill &bill, int lineIndex, QWidget *parent = nullptr);
    void onOpen() override;

    static inline const QString kNoLine = QStringLiteral("没有可修改的消费项目!");

private:
    bool hasLine() const;
    const charge_entry::Line &line() const { return m_bill.lines.at(m_lineIndex); }
    // The typed quantity as a whole number: empty text is 0.
    stock_moves::Quantity typedQuantity() const;
    void confirm();  // uo_1
    void selectFirstCharacter();

    charge_entry::Bill &m_bill;
    int m_lineIndex;
    bool m_opening = false;  // the quantity's first focus is still to come

    QLabel *st_2;              // "商品名称："
    QLineEdit *sle_mc;         // item name, display only
    QLabel *st_1;              // "数    量："
    nvo_color_editmask *sle_sl;  // the new quantity: at most five digits
    QLabel *st_3;              // "单    价："
    QLineEdit *sle_dj;         // unit price, display only
    QLabel *st_4;              // "金    额："
    QLineEdit *sle_je;         // amount, display only
    uo_picbutton_ok *uo_1;     // 确定
    uo_picbutton_exit *uo_2;   // 退出
};
