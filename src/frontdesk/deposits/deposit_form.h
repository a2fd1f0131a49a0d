#pragma once

#include "frontdesk/deposits/deposit_edition.h"
#include "frontdesk/deposits/deposits_data.h"
#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "platform/money.h"

#include <QString>
#include <optional>

// What the deposit window decides from its fields, without widgets.
namespace deposit_form {

// The chosen stay as the fields hold it (sle_4, sle_1, sle_2); Save does nothing without all three.
bool stayChosen(const QString &guest, const QString &room, const QString &name);

// An amount field's text as its mask shows it ("1,234.50"); empty or unreadable text is 0.
Money amountOf(const QString &shown);

// A refund above the deposit shown is refused before the confirmation (an equal one passes).
std::optional<deposit_edition::Box> refusal(const deposit_edition::Edition &edition, Money held, Money amount);

// The deposit after the posting, for the summary: held plus (take) or minus (refund) the amount.
Money newTotal(const deposit_edition::Edition &edition, Money held, Money amount);

// The summary after the commit; `amountShown` is the amount field's text as it stands.
QString summaryText(const deposit_edition::Edition &edition, const QString &guest, const QString &name, Money total,
                    const QString &amountShown);

// st_8 after a stay is chosen: the room type and the booked price as a plain number.
QString roomLineText(const deposit_edition::Edition &edition, const deposits::RoomLine &line);

// The voucher of a committed posting: the guest, the edition's layout and the amount.
str_print_bill_parm voucher(const deposit_edition::Edition &edition, const QString &guest, const QString &name,
                            Money amount);

} // namespace deposit_form
