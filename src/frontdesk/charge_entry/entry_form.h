#pragma once

#include "frontdesk/charge_entry/charge_entry_data.h"
#include "platform/money.h"

#include <QString>
#include <optional>

namespace charge_entry {

// The fields of the entry window (w_xflr) that describe the next line, without widgets, and the
// one rule that ties them: every change of the price, the quantity or the discount sets the
// amount to lineAmount() of the three; an amount typed by hand stays until one of them changes.
// Texts are held as the fields show them.
class EntryForm {
public:
    EntryForm() { reset(); }

    qint64 itemId() const { return m_itemId; }      // 0: no item chosen
    const QString &item() const { return m_item; }  // sle_spmc
    const QString &model() const { return m_model; }  // sle_gg
    const QString &price() const { return m_price; }        // sle_dj
    const QString &quantity() const { return m_quantity; }  // sle_sl
    const QString &discount() const { return m_discount; }  // sle_zk, whole percent
    // em_je: the amount as plain number text; empty when the rule gives none (too large).
    const QString &amount() const { return m_amount; }
    bool amountTypedByHand() const { return m_amountByHand; }

    // An item taken from the list, the mnemonic or the barcode; `price` as the cash point's
    // price column gives it, none when the point has no such column (the price field keeps
    // its text). The amount follows the fields.
    void takeItem(qint64 id, const QString &name, const QString &model, const std::optional<Money> &price);
    // No item to take (a mnemonic that matches nothing while the list is empty): name,
    // model and price empty, no item chosen.
    void clearItem();
    void setPrice(const QString &text);
    void setQuantity(const QString &text);
    void setDiscount(const QString &text);
    // The operator typed the amount; it stays until the price, quantity or discount changes.
    void typeAmount(const QString &text);

    // The line the fields describe, for checkDraft. An amount the rule could not give (too
    // large to store) stands as one beyond kLargestAmountCents, which checkDraft refuses.
    Draft draft() const;
    // What the fields hold when the window opens and after a line was added: no item, price
    // "0", quantity "1", discount "100", amount 0.
    void reset();

    // The discount the text stands for: a whole number, blanks around it ignored; anything
    // else is 0.
    static int discountOf(const QString &text);

private:
    void applyRule();

    qint64 m_itemId = 0;
    QString m_item;
    QString m_model;
    QString m_price;
    QString m_quantity;
    QString m_discount;
    QString m_amount;
    bool m_amountByHand = false;
    bool m_amountTooLarge = false;
};

} // namespace charge_entry
