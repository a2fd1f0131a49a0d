/*
 * Moves what is owed for one room from one guest account to another by filling in an
 * account_moves::Move and committing the Operation it runs in. refusalBeforeAsking() needs no
 * database, so a caller can use it before putting questionText() to the operator; transfer() runs
 * it again and so does not depend on the caller having done so.
 */
#include "frontdesk/account_changes/transfer.h"

#include "platform/operation.h"
#include "platform/text.h"

namespace account_transfer {

namespace {

using Kind = Outcome::Kind;

Outcome refused(const QString &text)
{
    return {Kind::Refused, account_moves::kPromptTitle, text};
}

Outcome failed(const QString &failure)
{
    return {Kind::Failed, account_moves::kErrorTitle, kFailedText + QLatin1Char('\n') + failure};
}

} // namespace

QString questionText(const QString &fromName, const QString &fromRoom, const QString &toName, const QString &toRoom)
{
    // The four-argument arg() fills all places in one pass, so a name that itself contains %2 is
    // left as it is.
    return QStringLiteral("是否确认将【%1】房号:%2 费用转入【%3】房号:%4").arg(fromName, fromRoom, toName, toRoom);
}

std::optional<Outcome> refusalBeforeAsking(const Request &r)
{
    const QString from = text::trimSpaces(r.fromGuest);
    const QString to = text::trimSpaces(r.toGuest);
    if (from.isEmpty() || to.isEmpty())
        return refused(kChooseGuests);
    // The trimmed numbers are compared, so "A " and "A" count as the same account.
    if (from == to)
        return refused(kSameAccount);
    return std::nullopt;
}

Outcome transfer(const Request &r)
{
    if (const std::optional<Outcome> refusal = refusalBeforeAsking(r))
        return *refusal;
    account_moves::Move move;
    move.from = text::trimSpaces(r.fromGuest);
    move.to = text::trimSpaces(r.toGuest);
    move.room = text::trimSpaces(r.fromRoom);
    move.scope = r.checkedOut ? account_moves::Scope::CheckedOutRoom : account_moves::Scope::InHouseRoom;
    move.deposit = account_moves::DepositRule::RoomShareOrWhole;
    move.emptiedState = account_moves::kRegistered;
    move.note = account_moves::kTransferNote;
    // kFailedText doubles as the marker for a target without an account: the switch below
    // recognises it in result.text and turns that refusal into Kind::Failed.
    move.noTargetText = kFailedText;

    CollectingReporter reporter;  // the window shows the outcome
    Operation op(db::sqlca(), account_moves::kErrorTitle, &reporter);
    const account_moves::Result result = account_moves::move(op, move);
    switch (result.kind) {
    case account_moves::Result::Kind::Refused:
        // A target without an account: the transfer fails, with no database text to tell.
        if (result.text == kFailedText)
            return {Kind::Failed, account_moves::kErrorTitle, kFailedText};
        return refused(result.text);
    case account_moves::Result::Kind::Failed: return failed(result.text);
    case account_moves::Result::Kind::Done: break;
    }
    if (!op.commit())
        return failed(op.failureText());
    return {Kind::Done, account_moves::kPromptTitle, kDoneText};
}

} // namespace account_transfer
