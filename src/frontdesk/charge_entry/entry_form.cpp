/*
 * Holds the entry fields as the texts shown and works out the amount again whenever the item,
 * price, quantity or discount changes. These setters store the text unparsed and end in
 * applyRule(), which also drops an amount typed by hand; typeAmount() bypasses the rule. Parsing
 * for the bill line waits until draft() is called.
 */
#include "frontdesk/charge_entry/entry_form.h"

#include "platform/text.h"

namespace charge_entry {

void EntryForm::takeItem(qint64 id, const QString &name, const QString &model, const std::optional<Money> &price)
{
    m_itemId = id;
    m_item = name;
    m_model = model;
    // Without a price the old text stays, and applyRule() charges the new item at it.
    if (price)
        m_price = price->toShortText();
    applyRule();
}

void EntryForm::clearItem()
{
    m_itemId = 0;
    m_item.clear();
    m_model.clear();
    m_price.clear();
    applyRule();
}

void EntryForm::setPrice(const QString &text)
{
    m_price = text;
    applyRule();
}

void EntryForm::setQuantity(const QString &text)
{
    m_quantity = text;
    applyRule();
}

void EntryForm::setDiscount(const QString &text)
{
    m_discount = text;
    applyRule();
}

void EntryForm::typeAmount(const QString &text)
{
    m_amount = text;
    m_amountByHand = true;
    // The typed text now counts, so draft() must parse it instead of reporting the rule's
    // overflow.
    m_amountTooLarge = false;
}

Draft EntryForm::draft() const
{
    Draft draft;
    draft.itemId = m_itemId;
    draft.item = text::trimSpaces(m_item);
    draft.model = text::trimSpaces(m_model);
    draft.unitPrice = m_price;
    draft.quantity = stock_moves::Quantity::parsePositive(m_quantity);
    draft.discount = discountOf(m_discount);
    // An empty amount would parse as zero and look like a free line, so the overflow is passed on
    // as one cent over the limit.
    draft.amount = m_amountTooLarge ? Money::fromCents(kLargestAmountCents + 1)
                                    : Money::parseOrZero(text::trimSpaces(m_amount));
    return draft;
}

void EntryForm::reset()
{
    m_itemId = 0;
    m_item.clear();
    m_model.clear();
    m_price = QStringLiteral("0");
    m_quantity = QStringLiteral("1");
    m_discount = QStringLiteral("100");
    applyRule();
}

int EntryForm::discountOf(const QString &text)
{
    bool ok = false;
    // "90" gives 90, while "9.5" and "abc" fail to convert and give 0.
    const int discount = text::trimSpaces(text).toInt(&ok);
    return ok ? discount : 0;
}

void EntryForm::applyRule()
{
    m_amountByHand = false;
    // A quantity that is no number above zero charges nothing (the add refuses it anyway).
    const auto quantity = stock_moves::Quantity::parsePositive(m_quantity);
    // Zero money stands for an unusable quantity; an empty optional is kept for a result that is
    // too large.
    const std::optional<Money> amount =
        quantity ? lineAmount(m_price, *quantity, discountOf(m_discount)) : std::optional<Money>(Money());
    m_amountTooLarge = !amount;
    m_amount = amount ? amount->toPlain() : QString();
}

} // namespace charge_entry
