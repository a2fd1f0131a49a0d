/*
 * Works out the deposit window's checks, sums and texts from plain values, with the edition
 * supplying the direction and the words. It keeps no state, but for a refund refusal() has to be
 * asked before newTotal(), which subtracts without a check.
 */
#include "frontdesk/deposits/deposit_form.h"

#include "hotel/deposit_refund.h"
#include "platform/text.h"

namespace deposit_form {

using deposit_edition::Edition;

// Fields holding only spaces count as empty.
bool stayChosen(const QString &guest, const QString &room, const QString &name)
{
    return !text::trimSpaces(guest).isEmpty() && !text::trimSpaces(room).isEmpty() && !text::trimSpaces(name).isEmpty();
}

Money amountOf(const QString &shown)
{
    return Money::parseOrZero(text::trimSpaces(shown));
}

std::optional<deposit_edition::Box> refusal(const Edition &edition, Money held, Money amount)
{
    // With 100 held, a refund of 100 passes and 100.01 is refused; taking has no upper limit here.
    if (edition.takes() || amount <= held)
        return std::nullopt;
    return deposit_edition::Box{deposits::kRefusedTitle, deposit_refund::kMoreThanHeld};
}

Money newTotal(const Edition &edition, Money held, Money amount)
{
    return edition.takes() ? held + amount : held - amount;
}

// The unit is added after both the total and the amount. The amount keeps the field's own
// formatting, so "1,234.50" appears with its comma.
QString summaryText(const Edition &edition, const QString &guest, const QString &name, Money total,
                    const QString &amountShown)
{
    const deposit_edition::Summary &s = edition.summary;
    return s.guestLine + guest + s.nameLine + text::trimSpaces(name) + s.totalLine + total.toShortText() + s.unit
        + s.amountLine + text::trimSpaces(amountShown) + s.unit + s.closing;
}

QString roomLineText(const Edition &edition, const deposits::RoomLine &line)
{
    return edition.roomTypeWord + line.type + edition.priceWord + line.bookedPrice.toShortText();
}

str_print_bill_parm voucher(const Edition &edition, const QString &guest, const QString &name, Money amount)
{
    str_print_bill_parm parm;
    parm.nameid = name;
    parm.userid = guest;
    parm.dwid = QString::fromLatin1(edition.voucherLayout);
    parm.deposit = amount;
    return parm;
}

} // namespace deposit_form
