#include "frontdesk/account_changes/split.h"

#include "platform/operation.h"
#include "platform/text.h"

#include <algorithm>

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

// A split that moves no room to another account: none chosen, or the new number the source's
// own. The new guest and the amount are checked as for any split; then with no room nothing
// matches and the split fails, and on the source's own account nothing changes owner: the
// room's stay and open history rows take the account's name, and the account is in house.
Outcome splitWithoutMove(const QString &from, const QString &room, const QString &to, Money amount)
{
    CollectingReporter reporter;  // the window shows the outcome
    Operation op(db::sqlca(), account_moves::kErrorTitle, &reporter);
    if (!op.execute(QStringLiteral("UPDATE 客人信息表 SET 离开 = 离开 WHERE 客人编号 = ?"), {to}, account_moves::kAccountWriteFailed))
        return failed(op.failureText());
    const QString accountSql = QStringLiteral("SELECT 姓名, 预付款, 离开 FROM 客人信息表 WHERE 客人编号 = ?");
    const auto target = op.selectOne(accountSql, {to}, account_moves::kReadFailed);
    if (op.failed())
        return failed(op.failureText());
    if (!target)
        return refused(kNoNewGuest);
    if (target->integer(QStringLiteral("离开")) == account_moves::kSettledAndLeft)
        return refused(kNewGuestLeft);
    const auto source = from == to ? target : op.selectOne(accountSql, {from}, account_moves::kReadFailed);
    if (op.failed())
        return failed(op.failureText());
    const Money deposit = source ? std::max(source->money(QStringLiteral("预付款")), Money()) : Money();
    if (amount.isNegative() || amount > deposit)
        return refused(kMoreThanDeposit);
    if (from != to || room.isEmpty())
        return {Kind::Failed, account_moves::kErrorTitle, kFailedText};
    const QString name = text::trimSpaces(target->text(QStringLiteral("姓名")));
    if (!op.execute(QStringLiteral("UPDATE 客房客人入住表 SET 姓名 = ? WHERE 客人编号 = ? AND 房间名称 = ?"), {name, to, room},
                    account_moves::kStayWriteFailed)
        || !op.execute(QStringLiteral("UPDATE 客房客人入住历史表 SET 姓名 = ? WHERE 客人编号 = ? AND 房间名称 = ? AND 已结账 = 0"),
                       {name, to, room}, account_moves::kHistoryWriteFailed)
        || !op.execute(QStringLiteral("UPDATE 客人信息表 SET 离开 = ? WHERE 客人编号 = ? AND 离开 <> ?"),
                       {account_moves::kInHouse, to, account_moves::kSettledAndLeft}, account_moves::kAccountWriteFailed)
        || !op.commit())
        return failed(op.failureText());
    return {Kind::Done, account_moves::kPromptTitle, kDoneText};
}

} // namespace

Outcome split(const Request &r)
{
    const QString to = text::trimSpaces(r.toGuest);
    const QString from = text::trimSpaces(r.fromGuest);
    const QString room = text::trimSpaces(r.room);
    if (to.isEmpty())
        return refused(kNoNewGuest);
    if (from.isEmpty() || room.isEmpty() || from == to)
        return splitWithoutMove(from, room, to, r.amount);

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
