/*
 * Books a deposit received from a guest: the stay row's balance rises first, then the account's,
 * then the cash journal gets the money. A failed step returns at once, so no later write follows
 * it, and nothing here commits.
 */
#include "hotel/deposit_top_up.h"

#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/operation.h"

namespace deposit_top_up {

std::optional<Money> creditAccount(Operation &op, const QString &guest, Money amount, const QString &failText,
                                   const QString &missingText)
{
    // The sum is made in the statement and RETURNING hands back the new balance, so no earlier
    // read can go stale.
    const auto row = op.selectOne(QStringLiteral("UPDATE 客人信息表 SET 预付款 = round(预付款 + ?, 2), "
                                                 "csyfk = round(csyfk + ?, 2), 离开 = 0 "
                                                 "WHERE 客人编号 = ? AND 离开 <> 1 RETURNING 预付款"),
                                  {amount.toSql(), amount.toSql(), guest}, failText);
    if (!row) {
        // A failed statement has failed the operation already.
        if (op.transaction().sqlcode == 100)
            op.fail(missingText);
        return std::nullopt;
    }
    return row->money(QStringLiteral("预付款"));
}

bool book(Operation &op, const TopUp &topUp, const FailTexts &texts)
{
    const bool taken = topUp.account == Account::Taken;
    // A zero amount still goes on for a taken account, since creditAccount() also sets 离开 to 0.
    if (topUp.amount < Money() || (topUp.amount.isZero() && !taken))
        return true;
    if (!session::onDuty())
        return op.fail(kNotOnDuty);
    const QVariant amount = topUp.amount.toSql();
    // Stay before account, as in deposit_refund; swapping them could deadlock two PCs.
    if (!topUp.amount.isZero() && !topUp.stayCredited
        && !op.executeChanging(
            QStringLiteral("UPDATE 客房客人入住表 SET 预付款 = round(预付款 + ?, 2) WHERE 客人编号 = ? AND 房间名称 = ?"),
            {amount, topUp.guest, topUp.room}, texts.stay, texts.stay))
        return false;
    // From 100 in both columns, 50 paid leaves 预付款 and csyfk at 150 when taken; otherwise csyfk
    // stays 100.
    const bool accountChanged =
        taken ? creditAccount(op, topUp.guest, topUp.amount, texts.guest, texts.guest).has_value()
              : op.executeChanging(QStringLiteral("UPDATE 客人信息表 SET 预付款 = round(预付款 + ?, 2) WHERE 客人编号 = ? AND 姓名 = ?"),
                                   {amount, topUp.guest, topUp.name}, texts.guest, texts.guest);
    if (!accountChanged)
        return false;
    const QDateTime at = topUp.at.isValid() ? topUp.at : f_getdate();
    return cash_journal::bookDeposit(
        op, {{topUp.guest, topUp.name, {topUp.room}}, topUp.amount, topUp.paidBy, at, topUp.note}, texts.journal);
}

} // namespace deposit_top_up
