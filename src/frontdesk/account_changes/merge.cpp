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

const QString kNoMainAccount = QStringLiteral("主帐编号有错误!");

} // namespace

QString clashText(const QString &guest, const QString &room)
{
    return QStringLiteral("客人%1与主帐客人同住房间%2,不能并帐!").arg(guest, room);
}

QString guestLeftText(const QString &guest)
{
    return QStringLiteral("客人%1已结帐离开,不能并帐!").arg(guest);
}

Outcome merge(const Request &r)
{
    const QString main = text::trimSpaces(r.mainGuest);
    const Outcome noMain = refused(account_moves::kErrorTitle, kFailedText + QLatin1Char('\n') + kNoMainAccount);
    if (main.isEmpty())
        return noMain;

    CollectingReporter reporter;  // the window shows the outcome
    Operation op(db::sqlca(), account_moves::kErrorTitle, &reporter);
    const auto dbFailed = [&] { return failed(QLatin1Char('\n') + op.failureText()); };
    const QString stateSql = QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?");
    const QString roomsSql = QStringLiteral("SELECT 房间名称 FROM 客房客人入住表 WHERE 客人编号 = ?");
    const auto mainAccount = op.selectOne(stateSql, {main}, account_moves::kReadFailed);
    if (op.failed())
        return dbFailed();
    if (!mainAccount)
        return noMain;
    if (mainAccount->integer(QStringLiteral("离开")) == account_moves::kSettledAndLeft)
        return refused(account_moves::kPromptTitle, kMainLeft);

    // The guests to merge, checked before any write; the rooms the main account holds once
    // each earlier guest is merged.
    QStringList guests;
    QStringList held;
    for (const Row &row : op.select(roomsSql, {main}, account_moves::kReadFailed))
        held << row.text(QStringLiteral("房间名称"));
    if (op.failed())
        return dbFailed();
    for (const QString &listed : r.guests) {
        const QString guest = text::trimSpaces(listed);
        if (guest.isEmpty() || guest == main || guests.contains(guest))
            continue;
        const auto account = op.selectOne(stateSql, {guest}, account_moves::kReadFailed);
        if (op.failed())
            return dbFailed();
        if (!account)
            continue;
        if (account->integer(QStringLiteral("离开")) == account_moves::kSettledAndLeft)
            return refused(account_moves::kPromptTitle, guestLeftText(guest));
        const QList<Row> rooms = op.select(roomsSql, {guest}, account_moves::kReadFailed);
        if (op.failed())
            return dbFailed();
        for (const Row &row : rooms) {
            const QString room = row.text(QStringLiteral("房间名称"));
            if (held.contains(room))
                return refused(account_moves::kPromptTitle, clashText(guest, room));
            held << room;
        }
        guests << guest;
    }

    for (const QString &guest : guests) {
        account_moves::Move move;
        move.from = guest;
        move.to = main;
        move.scope = account_moves::Scope::WholeAccount;
        move.deposit = account_moves::DepositRule::Whole;
        move.emptiedState = account_moves::kRegistered;
        move.targetInHouse = true;
        move.note = account_moves::kMergeNote;
        move.clashText = clashText(guest, QStringLiteral("%1"));
        const account_moves::Result result = account_moves::move(op, move);
        switch (result.kind) {
        case account_moves::Result::Kind::Refused: return refused(account_moves::kPromptTitle, result.text);
        case account_moves::Result::Kind::Failed: return failed(QLatin1Char('\n') + result.text);
        case account_moves::Result::Kind::Done: break;
        }
    }
    if (!op.commit())
        return dbFailed();
    return {Kind::Done, account_moves::kPromptTitle, kDoneText};
}

} // namespace account_merge
