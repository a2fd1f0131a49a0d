#pragma once

#include "finance/shift/money_transfer.h"
#include "platform/windows.h"

#include <QHash>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class nvo_color_dropdownlist;
class nvo_color_editmask;
class nvo_color_singlelineedit;
class ole_skin;
class uo_commandbutton;

// The cash windows of the operator on duty, one class made from the window's edition
// (money_transfer.h): 上缴金额 (w_money_up), its one-person form 前台投款 (w_money_tkk) and
// the other direction 下放金额 (w_money_down). The figures are read once at opening; the
// button checks the passwords and the amounts, asks, commits and offers the voucher, and a
// committed transfer closes the window; a failed one leaves it open with what was typed. Esc or
// 取消/关闭 closes it at once.
class w_money_up : public SheetWindow {
    Q_OBJECT
public:
    explicit w_money_up(const money_transfer::Edition &edition, QWidget *parent = nullptr);

    void onOpen() override;

    const money_transfer::Edition &edition() const { return m_model.edition(); }

private:
    void build();
    void placeControls();
    // An amount field lost the focus: a negative amount becomes 0, the total after is recomputed.
    void amountLeft(nvo_color_editmask *field);
    money_transfer::Amounts typedAmounts() const;
    // The passwords of the operator on duty (and of the finance operator); false when refused.
    bool passwordsAccepted(const QString &onDuty, const QString &finance);
    void transfer();  // cb_1

    money_transfer::Model m_model;

    QGroupBox *tab_1 = nullptr;                // the panel framing the fields
    QHash<QString, QLabel *> m_labels;         // the captions, by name
    nvo_color_singlelineedit *sle_1 = nullptr;  // the operator on duty
    nvo_color_singlelineedit *sle_2 = nullptr;  // his password
    nvo_color_dropdownlist *ddlb_1 = nullptr;   // the finance operator (two-person windows)
    nvo_color_singlelineedit *sle_3 = nullptr;  // the finance operator's password
    nvo_color_singlelineedit *sle_5 = nullptr;  // deposits in hand
    nvo_color_singlelineedit *sle_6 = nullptr;  // takings in hand
    nvo_color_singlelineedit *sle_7 = nullptr;  // deposits finance may hand down (hand-down)
    nvo_color_editmask *em_1 = nullptr;         // deposits (the drop: the amount dropped)
    nvo_color_editmask *em_2 = nullptr;         // takings (two-person windows)
    nvo_color_singlelineedit *sle_4 = nullptr;  // the total left in hand after
    QPlainTextEdit *mle_1 = nullptr;            // the remark
    QLabel *st_10 = nullptr, *st_11 = nullptr;  // the information lines
    uo_commandbutton *cb_1 = nullptr;           // the transfer
    uo_commandbutton *cb_2 = nullptr;           // 取消/关闭 (Esc)
    ole_skin *ole_1 = nullptr;                  // the skin loader
};
