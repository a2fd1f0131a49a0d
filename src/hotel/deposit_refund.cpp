#include "hotel/deposit_refund.h"

#include "hotel/deposit_top_up.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/operation.h"

#include <algorithm>

namespace deposit_refund {

namespace {

// Takes the amount off the balance of `table` matched by `where`, only while it holds that much.
// No row changed: the balance is too small when its row is there, else the row is gone.
bool takeOff(Operation &op, const QString &table, const QString &where, const QVariantList &keys, Money amount,
             const QString &goneText, const QString &tooMuchText)
{
    const QVariantList binds = QVariantList{amount.toSql()} + keys + QVariantList{amount.toSql()};
    if (!op.execute(QStringLiteral("UPDATE %1 SET 预付款 = round(预付款 - ?, 2) WHERE %2 AND 预付款 >= ?").arg(table, where),
                    binds, goneText))
        return false;
    if (op.transaction().sqlnrows > 0)
        return true;
    const auto row = op.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2").arg(table, where), keys, goneText);
    if (op.failed())
        return false;
    return op.fail(row && row->integer(QStringLiteral("n")) > 0 ? tooMuchText : goneText);
}

} // namespace

bool book(Operation &op, const Refund &refund, const FailTexts &texts)
{
    if (refund.amount <= Money())
        return true;
    if (!session::onDuty())
        return op.fail(deposit_top_up::kNotOnDuty);
    // The stay row first, then the account: the order a deposit taken uses too, so that two PCs
    // never hold one each while waiting for the other.
    if (!takeOff(op, QStringLiteral("客房客人入住表"), QStringLiteral("客人编号 = ? AND 房间名称 = ?"),
                 {refund.guest, refund.room}, refund.amount, texts.stay, texts.moreThanHeld))
        return false;
    if (!takeOff(op, QStringLiteral("客人信息表"), QStringLiteral("客人编号 = ? AND 离开 <> 1"), {refund.guest},
                 refund.amount, texts.guest, texts.moreThanHeld))
        return false;
    const QDateTime at = refund.at.isValid() ? refund.at : f_getdate();
    const cash_journal::Party party{refund.guest, refund.name, {refund.room}};
    const std::optional<qint64> row =
        cash_journal::writeDepositJournal(op, party, -refund.amount, cash_journal::kDepositBackNote, at, texts.journal);
    if (!row)
        return false;
    // The deposit goes back the way it came: cash as far as the guest's cash deposit reaches, the
    // rest back on his card.
    const auto held = op.selectOne(QStringLiteral("SELECT 预付款 FROM 客人信息表 WHERE 客人编号 = ?"), {refund.guest}, texts.guest);
    if (op.failed())
        return false;
    const Money before = (held ? held->money(QStringLiteral("预付款")) : Money()) + refund.amount;
    const std::optional<cash_journal::DepositBack> whole = cash_journal::splitDepositBack(op, party, before, at, texts.journal);
    if (!whole)
        return false;
    const Money cash = std::min(refund.amount, whole->cash);
    return cash_journal::returnDeposit(op, {party, cash, refund.amount - cash, at, row}, texts.journal);
}

} // namespace deposit_refund
