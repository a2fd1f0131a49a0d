/*
 * Decides whether an item may go on a bill in the wanted quantity, and builds or changes the
 * bill's lines. checkDraft judges a draft and lineOf turns it into a line, so the check has to
 * come first: lineOf itself refuses nothing. changeQuantity both judges and applies a new quantity
 * to an existing line. An empty LineRefusal means the request is accepted.
 */
#include "frontdesk/charge_entry/charge_entry_data.h"

#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace charge_entry {

namespace {

LineRefusal refusal(LineRefusal::Reason reason, const QString &title, const QString &text)
{
    return LineRefusal{reason, title, text};
}

LineRefusal unreadable(Transaction &t)
{
    return refusal(LineRefusal::Reason::Unreadable, kErrorTitle, t.failureReason(kStockUnreadable));
}

// Whether `wanted` of the item, all lines of the bill together, is on hand at the bill's cash
// point. Only counted items at a point with a warehouse are limited.
LineRefusal stockRefusal(Transaction &t, const Bill &bill, qint64 itemId, stock_moves::Quantity wanted)
{
    const QString warehouse = bill.cashPoint.warehouse;
    if (text::trimSpaces(warehouse).isEmpty())
        return {};
    const std::optional<stock_moves::StockItem> item = stock_moves::itemWithId(t, itemId);
    // Tested before the missing item: the other way round, a failed read that gave no item would
    // pass as an unlimited one.
    if (t.sqlcode == -1)
        return unreadable(t);
    if (!item || !item->counted)
        return {};
    const std::optional<stock_moves::Quantity> onHand = stock_moves::onHand(t, itemId, warehouse);
    if (!onHand)
        return unreadable(t);
    // Taking exactly what is left is allowed: 3 wanted of 3 on hand compares 300 with 300 and
    // passes.
    if (wanted.hundredths() > onHand->hundredths())
        return refusal(LineRefusal::Reason::NotEnoughStock, kStockTitle, kNotEnoughStock);
    return {};
}

stock_moves::Quantity plus(stock_moves::Quantity a, stock_moves::Quantity b)
{
    return stock_moves::Quantity::fromHundredths(a.hundredths() + b.hundredths());
}

bool fits(Money amount)
{
    return amount.cents() <= kLargestAmountCents && amount.cents() >= -kLargestAmountCents;
}

// A quantity a line can hold: above 0, to one decimal place as u_xfsyb.sl keeps it.
bool storable(stock_moves::Quantity quantity)
{
    // 1.5 is 150 hundredths and passes; 1.25 is 125, leaves 5 and is refused.
    return quantity.hundredths() > 0 && quantity.hundredths() % 10 == 0;
}

} // namespace

// The checks on the draft alone come first, so the database is read only for a draft that is
// otherwise acceptable.
LineRefusal checkDraft(Transaction &t, const Bill &bill, const Draft &draft)
{
    if (draft.itemId == 0 || text::trimSpaces(draft.item).isEmpty())
        return refusal(LineRefusal::Reason::NoItem, kNoteTitle, kNoItem);
    if (!draft.quantity || !storable(*draft.quantity))
        return refusal(LineRefusal::Reason::NoQuantity, kNoteTitle, kNoQuantity);
    const std::optional<Money> price = unitPriceOf(draft.unitPrice);
    if (!price)
        return refusal(LineRefusal::Reason::NoAmount, kNoteTitle, kPriceTooLarge);
    if (!fits(draft.amount))
        return refusal(LineRefusal::Reason::NoAmount, kNoteTitle, kAmountTooLarge);
    if (price->isNegative() || draft.amount.isNegative())
        return refusal(LineRefusal::Reason::NoAmount, kNoteTitle, kNegativeAmount);
    // The draft is not on the bill yet, so its quantity is added: with 2 on the bill and 1.5 in
    // the draft, 3.5 must be on hand.
    return stockRefusal(t, bill, draft.itemId, plus(bill.quantityOf(draft.itemId), *draft.quantity));
}

Line lineOf(const Draft &draft)
{
    Line line;
    line.itemId = draft.itemId;
    line.item = text::trimSpaces(draft.item);
    line.model = text::trimSpaces(draft.model);
    // An unusable price becomes zero here without a word; checkDraft is what turns such a draft
    // away.
    line.unitPrice = unitPriceOf(draft.unitPrice).value_or(Money());
    line.exactPrice = text::trimSpaces(draft.unitPrice);
    if (draft.quantity)
        line.quantity = *draft.quantity;
    line.discount = draft.discount;
    line.amount = draft.amount;
    line.addedAt = pcNow();
    line.operatorCode = session::current().login_name;
    return line;
}

LineRefusal changeQuantity(Transaction &t, Bill &bill, int index, stock_moves::Quantity quantity)
{
    if (index < 0 || index >= bill.lines.size())
        return refusal(LineRefusal::Reason::NoItem, kNoteTitle, kNoItem);
    if (!storable(quantity))
        return refusal(LineRefusal::Reason::NoQuantity, kNoteTitle, kNoQuantity);
    // A reference into the list, valid only while no line is added or removed; the index was
    // checked above.
    Line &line = bill.lines[index];
    const std::optional<Money> amount = amountAt(line, quantity);
    if (!amount)
        return refusal(LineRefusal::Reason::NoAmount, kNoteTitle, kAmountTooLarge);
    // Less than before never needs more stock: it passes even when the stock fell meanwhile.
    if (quantity.hundredths() > line.quantity.hundredths()) {
        // Passing the index leaves this line's old quantity out of the sum. With lines of 2 and 3
        // of one item, raising the second to 4 asks for 2 + 4 = 6, not 9.
        const LineRefusal tooMuch = stockRefusal(t, bill, line.itemId, plus(bill.quantityOf(line.itemId, index), quantity));
        if (tooMuch)
            return tooMuch;
    }
    // Written only after the last check, so a refusal leaves the bill as it was, and quantity and
    // amount change together.
    line.quantity = quantity;
    line.amount = *amount;
    return {};
}

} // namespace charge_entry
