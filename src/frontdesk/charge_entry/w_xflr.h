#pragma once

#include "frontdesk/charge_entry/charge_entry_data.h"
#include "frontdesk/charge_entry/entry_form.h"
#include "platform/windows.h"

#include <functional>

class QLabel;
class QLineEdit;
class QTabWidget;
class QTreeWidget;
class nvo_color_editmask;
class uo_picbutton;
namespace dw {
class DataWindow;
}

// The consumption entry window "消费录入": the operator builds the lines of the cashier's bill
// (items from the category tree and list, the mnemonic or the barcode; price, discount and
// amount; quantity changes in w_xfxg) and settles it. The lines live in the Bill; the stock is
// only read until the settlement (charge_entry::settle) writes everything in one transaction.
// Leaving without settling (退出, the close box, Esc) puts the Bill's lines back as they were
// when the window opened and writes nothing. A settled bill is handed to `onSettled`, then the
// window offers the receipt and closes with the Bill's lines emptied.
class w_xflr : public ResponseWindow, private charge_entry::Prompts {
    Q_OBJECT
public:
    w_xflr(charge_entry::Bill &bill, std::function<void(const charge_entry::Outcome &)> onSettled,
           QWidget *parent = nullptr);
    void onOpen() override;
    void onClose() override;

    // The refusal to open at a cash point without a price column, and the question before a
    // line is removed.
    static inline const QString kNoPriceColumn = QStringLiteral("请先设好该收银点的销售价格!");
    static inline const QString kRemoveQuestion = QStringLiteral("你确实想删除吗!");

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void connectControls();

    // Items into the fields.
    bool barcodeKey();            // sle_tm: a key while it holds a 13-character code
    bool fillFromBarcode();       // sle_tm: Enter, and the key above
    void mnemonicTyped();         // sle_1: the list narrows
    void mnemonicEnter();         // sle_1: Enter
    void chooseCategory();        // tv_1: double-click
    void chooseListed(int row);   // dw_2: double-click
    void listRowChanged(int row);  // dw_2: the selection follows the current row
    void showForm();
    void takeTypedAmount();       // em_je: what the operator typed stands

    // The lines.
    void add();                   // uo_2
    void changeQuantity();        // uo_4
    void remove();                // uo_5
    void settleBill();            // uo_1
    void showLines();
    bool confirmCard(const QString &card, const QString &notice, bool passwordRequired) override;

    charge_entry::Bill &m_bill;
    std::function<void(const charge_entry::Outcome &)> m_onSettled;
    QList<charge_entry::Line> m_linesAtOpen;
    bool m_settled = false;
    bool m_settling = false;  // a settlement (and its card prompts) is running
    QString m_priceColumn;
    charge_entry::EntryForm m_form;
    QString m_shownAmount;  // em_je as the window last wrote it

    QTabWidget *tab_1 = nullptr;
    QWidget *tabpage_1 = nullptr;
    QTreeWidget *tv_1 = nullptr;        // the categories
    dw::DataWindow *dw_2 = nullptr;     // the items at the cash point's price
    QLabel *st_9 = nullptr, *st_1 = nullptr, *st_2 = nullptr, *st_3 = nullptr, *st_4 = nullptr, *st_6 = nullptr,
           *st_5 = nullptr, *st_8 = nullptr, *st_7 = nullptr, *st_10 = nullptr;  // captions
    QLineEdit *sle_tm = nullptr;        // barcode
    QLineEdit *sle_1 = nullptr;         // mnemonic
    QLineEdit *sle_spmc = nullptr;      // item, display only
    QLineEdit *sle_gg = nullptr;        // the item's model, display only
    QLineEdit *sle_dj = nullptr;        // unit price
    QLineEdit *sle_sl = nullptr;        // quantity, display only
    QLineEdit *sle_zk = nullptr;        // discount in percent
    nvo_color_editmask *em_je = nullptr;  // amount
    QLabel *st_hj = nullptr;            // 合计: the sum of the lines
    uo_picbutton *uo_2 = nullptr;       // add
    uo_picbutton *uo_4 = nullptr;       // change the current line's quantity
    uo_picbutton *uo_5 = nullptr;       // remove the current line
    dw::DataWindow *dw_1 = nullptr;     // the bill's lines (d_xfsyb2)
    QLabel *st_sum = nullptr;           // dw_1's foot: the sums of quantity and amount
    QLineEdit *sle_5 = nullptr;         // stored-value card number
    uo_picbutton *uo_1 = nullptr;       // settle
    uo_picbutton *uo_3 = nullptr;       // leave
};
