#pragma once

#include "frontdesk/charge_posting/posting_editions.h"
#include "hotel/charge_posting.h"
#include "hotel/stock_moves.h"
#include "platform/money.h"

#include <QString>
#include <optional>

// What the charge-posting window decides from its fields, without widgets: whether a stay is
// chosen, the amounts the fields hold, the telephone and dining check of the new total, a
// sundry item's amount, and what the fields show after a posting.
namespace posting_form {

// The chosen stay as the fields hold it (sle_4, sle_1, sle_2); Save does nothing without all three.
bool stayChosen(const QString &guest, const QString &room, const QString &name);

// An amount field's text ("1,234.50" as the mask shows it); empty or unreadable text is 0.
Money amountOf(const QString &shown);
// em_1 after a stay is chosen: the open row's sum as a plain number, "0" when there is no open row.
QString shownSum(const charge_posting::OpenRow &row);

// Telephone and dining: the new total (shown plus added) must stay above zero, so a negative
// amount corrects the sum as long as something remains.
bool newTotalAllowed(Money shown, Money added);

// Sundry: the amount of `quantity` units of an item of `unitPrice`, to the cent.
Money sundryAmount(Money unitPrice, stock_moves::Quantity quantity);
// The amount em_2 gets when an item is chosen or the quantity changes: the unit price times the
// quantity; none while no item's price is known or the quantity is no number above zero (an
// item chosen then shows its unit price; Save refuses such a quantity).
std::optional<Money> amountToShow(const std::optional<Money> &unitPrice, const QString &quantityText);

// What a posting leaves in the stay's fields.
enum class AfterPosting {
    Keep,             // not posted: everything the operator filled stays
    Clear,            // the stay is forgotten; the operator chooses again
    KeepWithNewSum,   // the stay stays chosen, its sum and key read again from the ledger
};
AfterPosting afterPosting(const posting::Edition &edition, bool posted, bool addedToOpenRow);

} // namespace posting_form
