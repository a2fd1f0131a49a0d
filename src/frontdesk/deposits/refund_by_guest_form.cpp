/*
 * Prepares a refund for a guest picked in the finder, without touching widgets or the database.
 * guestPanel() turns the account into display texts, request() turns the entry into either a stop
 * message or a confirmation with its posting, and voucher() fills the print parameters. A caller
 * has to look at stop first, because confirmation and posting are filled in only when every check
 * has passed.
 */
#include "frontdesk/deposits/refund_by_guest_form.h"

#include "frontdesk/deposits/deposit_form.h"
#include "frontdesk/deposits/names.h"
#include "frontdesk/guest_finder/names.h"
#include "frontdesk/vouchers/names.h"
#include "hotel/deposit_refund.h"
#include "platform/text.h"

#include <algorithm>

namespace refund_by_guest {

namespace {

const QString kStopTitle = QStringLiteral("提示");

} // namespace

// Any name other than the English window's gets the Chinese finder.
const char *finderFor(const QString &windowName)
{
    return windowName == QLatin1String(names::w_trans_continue2_e) ? names::w_select_user_e : names::w_select_user;
}

// Trims the account's text fields, while the guest number is kept exactly as passed in.
GuestPanel guestPanel(const QString &number, const extend_stay::GuestAccount &account)
{
    const auto trimmed = [](const QString &value) { return text::trimSpaces(value); };
    GuestPanel p;
    p.number = number;
    p.name = trimmed(account.name);
    p.nativePlace = trimmed(account.nativePlace);
    p.ethnicGroup = trimmed(account.ethnicGroup);
    p.guestType = trimmed(account.guestType);
    p.idType = trimmed(account.idType);
    p.idNumber = trimmed(account.idNumber);
    p.companions = QString::number(account.companions);
    // An invalid registration time is shown as an empty field.
    p.registered = account.registered.isValid() ? account.registered.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                                : QString();
    p.payment = extend_stay::paymentText(account.payment);
    p.deposit = account.deposit.toPlain();
    // Payment 2 is the signed bill; for other kinds the signing unit and signer are not copied,
    // even if the account holds them.
    p.signBill = account.payment == 2;
    if (p.signBill) {
        p.signUnit = trimmed(account.signUnit);
        p.signer = trimmed(account.signer);
    }
    return p;
}

QString stayText(const deposits::StayDeposit &stay)
{
    return stay.room + QStringLiteral("  押金 ") + stay.deposit.toPlain() + QStringLiteral(" 元");
}

// Checks guest, then room, then amount, and stops at the first that fails, so one message is shown
// at a time. The time is passed in by the caller and goes unchanged into the posting.
Request request(const Entry &entry, const QDateTime &at)
{
    Request r;
    // Captures r by reference and returns a copy of it, so a check can set the message and leave
    // request() in one statement.
    const auto stop = [&r](const QString &text) {
        r.stop = deposit_edition::Box{kStopTitle, text};
        return r;
    };
    if (text::trimSpaces(entry.guest).isEmpty() || text::trimSpaces(entry.name).isEmpty())
        return stop(QStringLiteral("请先选择客人!"));
    // The stay is tested for presence first, as the second half dereferences it.
    if (!entry.stay || entry.stay->room.isEmpty())
        return stop(QStringLiteral("请选择退返哪个房间的押金!"));
    // 0.00 goes through like any amount and writes nothing, as the refund window does.
    const Money amount = deposit_form::amountOf(entry.amount);
    // The refund lowers both the stay's and the account's deposit, so the smaller one is the
    // limit. With 300 on the stay and 200 on the account, 200 passes and 250 is stopped. post()
    // can still refuse later if the deposit has changed meanwhile.
    if (amount > std::min(entry.stay->deposit, entry.accountDeposit))
        return stop(deposit_refund::kMoreThanHeld);
    // One arg() call with all four values replaces them in a single pass, so a "%1" inside a
    // guest's name is not taken for a placeholder.
    r.confirmation = {QStringLiteral("确认"), QStringLiteral("从%1号房间退返押金 %2 元给客人[%3]%4，确认吗？")
                                                  .arg(entry.stay->room, amount.toPlain(), entry.guest, entry.name)};
    r.posting.direction = deposits::Direction::Refund;
    r.posting.guest = entry.guest;
    r.posting.name = entry.name;
    // The room comes from the chosen StayDeposit, whose name readStayDeposits has already trimmed.
    r.posting.room = entry.stay->room;
    r.posting.amount = amount;
    r.posting.paidBy = cash_journal::PaidBy::Cash;
    r.posting.at = at;
    return r;
}

// g_print 1 selects dw_list_register_zs, any other value dw_list_register_sz. The amount is passed
// on without a change of sign.
str_print_bill_parm voucher(const QString &guest, const QString &name, Money amount, int g_print)
{
    str_print_bill_parm parm;
    parm.nameid = name;
    parm.userid = guest;
    parm.dwid = QString::fromLatin1(g_print == 1 ? vouchers::layouts::dw_list_register_zs
                                                 : vouchers::layouts::dw_list_register_sz);
    parm.deposit = amount;
    return parm;
}

} // namespace refund_by_guest
