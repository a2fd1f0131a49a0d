#include "frontdesk/account_changes/split.h"

#include "platform/operation.h"
#include "platform/text.h"

namespace account_split {

namespace {

using Kind = Outcome::Kind;

Outcome refused(const QString &text)
{
    return {Kind::Refused, account_moves::kPromptTitle, text};
}

Outcome failed(const QString &failure)
{
    return {Kind::Failed, account_moves::kErrorTitle, kFailedText + failure};
}

} // namespace

Outcome split(const Request &r)
{
    const QString to = text::trimSpaces(r.toGuest);
    const QString from = text::trimSpaces(r.fromGuest);
    const QString room = text::trimSpaces(r.room);
    if (to.isEmpty())
        return refused(kNoNewGuest);
    if (from.isEmpty() || room.isEmpty())
        return refused(kChooseRoom);
    if (from == to)
        return refused(kSameAccount);

    account_moves::Move move;
    move.from = from;
    move.to = to;
    move.room = room;
    move.scope = account_moves::Scope::InHouseRoom;
    move.deposit = account_moves::DepositRule::Amount;
    move.amount = r.amount;
    move.emptiedState = account_moves::kSettledAndLeft;
    move.targetInHouse = true;
    move.note = account_moves::kSplitNote;
    move.noTargetText = kNoNewGuest;
    move.targetLeftText = kNewGuestLeft;
    CollectingReporter reporter;  // the window shows the outcome
    Operation op(db::sqlca(), account_moves::kErrorTitle, &reporter);
    const account_moves::Result result = account_moves::move(op, move);
    switch (result.kind) {
    case account_moves::Result::Kind::Refused: return refused(result.text);
    case account_moves::Result::Kind::Failed: return failed(result.text);
    case account_moves::Result::Kind::Done: break;
    }
    if (!op.commit())
        return failed(op.failureText());
    return {Kind::Done, account_moves::kPromptTitle, kDoneText};
}

} // namespace account_split
