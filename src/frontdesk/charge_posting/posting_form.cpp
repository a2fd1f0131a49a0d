/*
 * Answers the window's questions by plain computation on texts and amounts: no function here keeps
 * state, so the window passes in what its fields hold and applies the result itself.
 */
#include "frontdesk/charge_posting/posting_form.h"

#include "platform/text.h"

namespace posting_form {

bool stayChosen(const QString &guest, const QString &room, const QString &name)
{
    return !text::trimSpaces(guest).isEmpty() && !text::trimSpaces(room).isEmpty()
        && !text::trimSpaces(name).isEmpty();
}

Money amountOf(const QString &shown)
{
    return Money::parseOrZero(text::trimSpaces(shown));
}

QString shownSum(const charge_posting::OpenRow &row)
{
    return row.key.isEmpty() ? QStringLiteral("0") : row.sum.toPlain();
}

bool newTotalAllowed(Money shown, Money added)
{
    // 50.00 with -50.00 added gives 0 and is refused; -49.99 passes.
    return shown + added > Money();
}

Money sundryAmount(Money unitPrice, stock_moves::Quantity quantity)
{
    // The quantity counts in hundredths, hence the division by 100: 2.5 units are 250, and at
    // 12.00 each they give 12.00 * 250 / 100 = 30.00.
    return unitPrice.times(quantity.hundredths(), 100);
}

std::optional<Money> amountToShow(const std::optional<Money> &unitPrice, const QString &quantityText)
{
    const auto quantity = stock_moves::Quantity::parsePositive(quantityText);
    if (!unitPrice || !quantity)
        return std::nullopt;
    return sundryAmount(*unitPrice, *quantity);
}

AfterPosting afterPosting(const posting::Edition &edition, bool posted, bool addedToOpenRow)
{
    if (!posted)
        return AfterPosting::Keep;
    if (edition.keepsFieldsAfterUpdate && addedToOpenRow)
        return AfterPosting::KeepWithNewSum;
    return AfterPosting::Clear;
}

} // namespace posting_form
