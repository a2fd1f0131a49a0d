/*
 * Merges the accounts of a list of guests into one main account, all within a single Operation.
 * The main account is read and checked first, so a bad main number is refused even when the list
 * is empty. Each remaining guest then becomes one account_moves::move on that same Operation, and
 * the commit comes only after the last of them; a refusal or failure on the way returns before it.
 */
#include "frontdesk/account_changes/merge.h"

#include "platform/operation.h"
#include "platform/text.h"

namespace account_merge {

namespace {

using Kind = Outcome::Kind;

Outcome refused(const QString &title, const QString &text)
{
    return {Kind::Refused, title, text};
}

Outcome failed(const QString &failure)
{
    return {Kind::Failed, account_moves::kErrorTitle, kFailedText + failure};
}

} // namespace

QString clashText(const QString &guest, const QString &room)
{
    // Both places are filled in one pass. merge() passes the literal "%1" as the room, so for
    // guest A the text becomes 客人A与主帐客人同住房间%1,不能并帐! and still has a place for a room number.
    return QStringLiteral("客人%1与主帐客人同住房间%2,不能并帐!").arg(guest, room);
}

QString guestLeftText(const QString &guest)
{
    return QStringLiteral("客人%1已结帐离开,不能并帐!").arg(guest);
}

Outcome merge(const Request &r)
{
    const QString main = text::trimSpaces(r.mainGuest);
    // A main number without an account: the failure with no database text to follow it.
    const Outcome noMain = refused(account_moves::kErrorTitle, kFailedText);
    if (main.isEmpty())
        return noMain;

    CollectingReporter reporter;  // the window shows the outcome
    Operation op(db::sqlca(), account_moves::kErrorTitle, &reporter);
    const QString accountSql = QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?");
    const auto mainAccount = op.selectOne(accountSql, {main}, account_moves::kReadFailed);
    // The failure is tested before the missing row, so that a read error is reported with its
    // database text and not as an unknown account.
    if (op.failed())
        return failed(op.failureText());
    if (!mainAccount)
        return noMain;
    if (mainAccount->integer(QStringLiteral("离开")) == account_moves::kSettledAndLeft)
        return refused(account_moves::kPromptTitle, kMainLeft);

    QStringList merged;
    for (const QString &listed : r.guests) {
        const QString guest = text::trimSpaces(listed);
        // Numbers are compared after trimming: with main account M and the list "A ", "M", "A",
        // only A is moved, and only once.
        if (guest.isEmpty() || guest == main || merged.contains(guest))
            continue;
        merged << guest;

        account_moves::Move move;
        move.from = guest;
        move.to = main;
        move.scope = account_moves::Scope::WholeAccount;
        move.deposit = account_moves::DepositRule::Whole;
        move.emptiedState = account_moves::kRegistered;
        move.targetInHouse = true;
        move.note = account_moves::kMergeNote;
        // A listed number without an account still brings its rows, with no deposit.
        move.sourceAccountOptional = true;
        move.noTargetText = kFailedText;
        move.sourceLeftText = guestLeftText(guest);
        move.targetLeftText = kMainLeft;
        move.clashText = clashText(guest, QStringLiteral("%1"));
        const account_moves::Result result = account_moves::move(op, move);
        switch (result.kind) {
        case account_moves::Result::Kind::Refused:
            // The main account gone meanwhile reads as one never there.
            return result.text == kFailedText ? noMain : refused(account_moves::kPromptTitle, result.text);
        case account_moves::Result::Kind::Failed: return failed(result.text);
        case account_moves::Result::Kind::Done: break;
        }
    }
    if (!op.commit())
        return failed(op.failureText());
    return {Kind::Done, account_moves::kPromptTitle, kDoneText};
}

} // namespace account_merge
