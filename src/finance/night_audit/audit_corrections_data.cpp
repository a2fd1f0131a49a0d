/*
 * Applies the night auditor's money corrections, each as a single database operation. An action
 * checks rights and amounts, opens an Operation, runs its step and passes the result to
 * fromOperation, which commits or turns the failure text into an Outcome. A step first updates the
 * stay or history row with the old value in its WHERE clause, so a stale pick stops before the
 * account total or the cash journal moves. Account totals are shifted by new minus old instead of
 * being overwritten, which keeps amounts that others have added meanwhile.
 */
#include "finance/night_audit/audit_corrections_data.h"

#include "finance/night_audit/audit_lists_data.h"

#include "hotel/cash_journal.h"
#include "hotel/session.h"
#include "hotel/stay_history.h"
#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/transaction.h"

namespace audit_corrections {

namespace {

// Why a guarded row was not changed, under the statement's own text.
QString changedMeanwhile(const QString &failText)
{
    return failText + QStringLiteral("\n这条记录已被其他操作员修改或已不存在，请刷新夜审列表后再改。");
}

QDateTime businessTime(const QDateTime &at)
{
    return at.isValid() ? at : f_getdate();
}

// 姓名 of the account, for the journal rows.
std::optional<QString> guestName(Operation &op, const QString &guest, const QString &failText)
{
    const auto row = op.selectOne(QStringLiteral("SELECT 姓名 FROM 客人信息表 WHERE 客人编号 = ?"), {guest}, failText);
    // nullopt stands for a failed read only. An account that is not found gives an empty name, and
    // the caller carries on with that.
    if (op.failed())
        return std::nullopt;
    return row ? row->text(QStringLiteral("姓名")) : QString();
}

const QString kCardDepositsSql = QStringLiteral("SELECT SUM(je) AS held FROM jd_yhjz WHERE krbh = ? AND flag = ?");

// Both conditions are needed: a raise passes even while the total is still under the card
// deposits, and a total equal to them passes too. With 300 held by card and a total of 500,
// lowering 500 to 300 is allowed, lowering it to 299 is not.
bool lowersBelow(const PrepaymentCorrection &c, Money newTotal, Money card)
{
    return c.newAmount < c.oldAmount && newTotal < card;
}

// The commit is attempted only after a successful step, and a failed commit is reported just like
// a failed step, with the operation's own text.
Outcome fromOperation(Operation &op, bool written)
{
    if (!written || !op.commit()) {
        return {Outcome::Kind::Failed, kFailTitle, op.failureText()};
    }
    return {Outcome::Kind::Done, {}, {}};
}

} // namespace

TotalRead accountTotal(Transaction &t, Total which, const QString &guest)
{
    const QString sql = which == Total::Prepayment
                            ? QStringLiteral("SELECT 预付款 AS total FROM 客人信息表 WHERE 客人编号 = ? AND 离开 = 0")
                            : QStringLiteral("SELECT 实付款 AS total FROM 客人信息表 WHERE 客人编号 = ? AND 离开 = 1");
    const auto row = t.selectOne(sql, {guest});
    // Code 100 means that no row was found; it is let through here so that the branch below can
    // name the guest and the expected state.
    if (t.sqlcode != 0 && t.sqlcode != 100)
        return {std::nullopt, t.failureReason(kAccountReadFail)};
    if (!row) {
        const QString state = which == Total::Prepayment ? QStringLiteral("在住") : QStringLiteral("已结帐离店");
        return {std::nullopt, kAccountReadFail + QStringLiteral("\n没有%1的客人“%2”。").arg(state, guest)};
    }
    return {row->money(QStringLiteral("total")), {}};
}

QString prepaymentQuestion(const QString &guest, Money newTotal)
{
    return QStringLiteral("客人：") + guest + QStringLiteral("预付费总额已达：￥") + newTotal.toShortText()
        + QStringLiteral("元确认此次修改吗?");
}

QString roomChargeQuestion(const QString &guest, Money newTotal)
{
    return QStringLiteral("客人：") + guest + QStringLiteral("实付款总额已达：￥") + newTotal.toShortText()
        + QStringLiteral("元确认此次修改吗?");
}

QString belowCardDepositsText(Money cardDeposits, Money newTotal)
{
    return QStringLiteral("该客人有银行卡押金￥") + cardDeposits.toShortText() + QStringLiteral("元，修改后预付费总额￥")
        + newTotal.toShortText() + QStringLiteral("元不能低于银行卡押金!\n夜审只能修改现金押金。");
}

std::optional<Outcome> cardDepositRefusal(Transaction &t, const PrepaymentCorrection &c, Money total)
{
    const auto row = t.selectOne(kCardDepositsSql, {c.guest, cash_journal::kCardDepositFlag});
    if (t.sqlcode != 0 && t.sqlcode != 100)
        return Outcome{Outcome::Kind::Failed, kFailTitle, t.failureReason(cash_journal::FailTexts().cardDepositsRead)};
    const Money card = row ? row->money(QStringLiteral("held")) : Money();
    // `total` is the account's total before the change, so only this stay's share is replaced: 800
    // with a stay corrected from 500 to 200 gives 500, which is refused if 600 is held by card.
    const Money newTotal = total - c.oldAmount + c.newAmount;
    if (lowersBelow(c, newTotal, card))
        return Outcome{Outcome::Kind::Refused, kRefusedTitle, belowCardDepositsText(card, newTotal)};
    return std::nullopt;
}

bool correctPrepayment(Operation &op, const PrepaymentCorrection &c)
{
    const Money difference = c.newAmount - c.oldAmount;
    const QDateTime at = businessTime(c.at);
    // The old amount in the WHERE clause is the guard against a stale pick. A stored NULL counts
    // as 0, and rounding to two places keeps a tiny residue from looking like a change.
    if (!op.executeChanging(QStringLiteral("UPDATE 客房客人入住表 SET 预付款 = ? WHERE 客人编号 = ? AND 房间名称 = ? "
                                           "AND round(COALESCE(预付款, 0) - ?, 2) = 0"),
                            {QVariant::fromValue(c.newAmount), c.guest, c.room, QVariant::fromValue(c.oldAmount)},
                            kStayFail, changedMeanwhile(kStayFail)))
        return false;
    // Correcting 500 to 200 adds -300 to whatever total is stored now. The 离开 = 0 condition keeps
    // the total of an account settled in the meantime from moving.
    if (!op.executeChanging(QStringLiteral("UPDATE 客人信息表 SET 预付款 = round(COALESCE(预付款, 0) + ?, 2) "
                                           "WHERE 客人编号 = ? AND 离开 = 0"),
                            {QVariant::fromValue(difference), c.guest}, kAccountFail,
                            kAccountFail + QStringLiteral("\n客人已不在住。")))
        return false;
    // With the account held, its total as changed against the card deposits as they stand.
    const auto account = op.selectOne(QStringLiteral("SELECT 姓名, 预付款 FROM 客人信息表 WHERE 客人编号 = ?"), {c.guest},
                                      kAccountFail);
    const auto card = op.selectOne(kCardDepositsSql, {c.guest, cash_journal::kCardDepositFlag},
                                   cash_journal::FailTexts().cardDepositsRead);
    if (op.failed())
        return false;
    const Money total = account ? account->money(QStringLiteral("预付款")) : Money();
    const Money held = card ? card->money(QStringLiteral("held")) : Money();
    // Repeats the test of cardDepositRefusal inside the operation. The total read here already
    // contains the difference, so it must not be added again. Failing returns false, and the two
    // updates above are then not committed.
    if (lowersBelow(c, total, held))
        return op.fail(belowCardDepositsText(held, total));
    const QString name = account ? account->text(QStringLiteral("姓名")) : QString();
    const cash_journal::Party party{c.guest, name, {c.room}};
    // The cash movement and the deposit journal row carry the same signed difference and the same
    // time; the journal row is written only once the movement has been recorded.
    return cash_journal::record(op, cash_journal::Movement::depositIn(party, difference, at))
        && cash_journal::writeDepositJournal(op, party, difference, kDepositJournalNote, at);
}

bool changeAgreedPrice(Operation &op, const AgreedPriceChange &c)
{
    // If 200 was picked but 180 is stored by now, no row matches and the change fails instead of
    // overwriting the newer price.
    return op.executeChanging(QStringLiteral("UPDATE 客房客人入住表 SET 预定价格 = ? WHERE 客人编号 = ? AND 房间名称 = ? "
                                             "AND round(COALESCE(预定价格, 0) - ?, 2) = 0"),
                              {QVariant::fromValue(c.newPrice), c.guest, c.room, QVariant::fromValue(c.oldPrice)},
                              kStayFail, changedMeanwhile(kStayFail));
}

bool correctRoomCharge(Operation &op, const RoomChargeCorrection &c)
{
    // The picked kind and note are tested first because that needs no query; the stored note is
    // tested next, since the list may be out of date.
    if (const QString refused = audit_lists::chargeRefusal(c.paidBy, c.note); !refused.isEmpty())
        return op.fail(refused);
    // The stay as stored: a run-away's, written off, whatever the list showed.
    const auto stored = op.selectOne(QStringLiteral("SELECT 说明 FROM 客房客人入住历史表 WHERE 历史编号 = ?"), {c.historyId},
                                     kHistoryFail);
    if (op.failed())
        return false;
    // A history row that is gone is not refused here; the guarded UPDATE below finds nothing to
    // change and reports it.
    if (stored) {
        if (const QString refused = audit_lists::chargeRefusal(c.paidBy, stored->text(QStringLiteral("说明")));
            !refused.isEmpty())
            return op.fail(refused);
    }
    const Money difference = c.newCharge - c.oldCharge;
    const QDateTime at = businessTime(c.at);
    // The note is tested once more in the statement itself, in case it changes after the read.
    // COALESCE matters: comparing a NULL note with <> would give unknown and shut out ordinary
    // stays that have no note.
    if (!op.executeChanging(QStringLiteral("UPDATE 客房客人入住历史表 SET 应付价格 = ? WHERE 历史编号 = ? AND 客人编号 = ? "
                                           "AND 房间名称 = ? AND round(COALESCE(应付价格, 0) - ?, 2) = 0 "
                                           "AND COALESCE(TRIM(说明), '') <> ?"),
                            {QVariant::fromValue(c.newCharge), c.historyId, c.guest, c.room,
                             QVariant::fromValue(c.oldCharge), stay_history::kRunAwayNote},
                            kHistoryFail, changedMeanwhile(kHistoryFail)))
        return false;
    // This tests the stored payment kind, where chargeRefusal saw only the picked one. A NULL kind
    // counts as 1 and is accepted. The excluded kinds must stay in step with those in
    // chargeRefusal.
    if (!op.executeChanging(QStringLiteral("UPDATE 客人信息表 SET 实付款 = round(COALESCE(实付款, 0) + ?, 2) "
                                           "WHERE 客人编号 = ? AND 离开 = 1 AND COALESCE(付费方式, 1) NOT IN (2, 5, 6, 7)"),
                            {QVariant::fromValue(difference), c.guest}, kSettledAccountFail,
                            kSettledAccountFail + QStringLiteral("\n客人不是以现金结帐离店的客人。")))
        return false;
    const std::optional<QString> name = guestName(op, c.guest, kSettledAccountFail);
    if (!name)
        return false;
    const cash_journal::Party party{c.guest, *name, {c.room}};
    // The takings move by the signed difference: a charge corrected from 300 to 260 books -40.
    return cash_journal::record(op, cash_journal::Movement::takingsIn(party, difference, at));
}

std::optional<Outcome> refusal()
{
    // The terminal is tested before the right, so a user lacking both is told about the terminal.
    if (session::current().g_zd.trimmed().isEmpty())
        return Outcome{Outcome::Kind::Refused, kRefusedTitle, kNoTerminal};
    if (!session::rights(audit_lists::kNightAuditRight))
        return Outcome{Outcome::Kind::Refused, kRefusedTitle, audit_lists::noRightText()};
    return std::nullopt;
}

std::optional<Outcome> amountRefusal(const QString &typed, Money *amount)
{
    QString beyond;
    const std::optional<Money> entered = Money::entered(typed, &beyond);
    if (!entered)
        return Outcome{Outcome::Kind::Refused, kRefusedTitle, beyond.isEmpty() ? kNotAnAmount : beyond};
    if (entered->isNegative())
        return Outcome{Outcome::Kind::Refused, kRefusedTitle, kNegativeAmount};
    // Written only for an accepted entry, so a refused one leaves the caller's value as it was. A
    // null pointer is allowed when only the check is wanted.
    if (amount)
        *amount = *entered;
    return std::nullopt;
}

Outcome prepayment(Transaction &t, const PrepaymentCorrection &c)
{
    if (const auto refused = refusal())
        return *refused;
    if (c.newAmount.isNegative())
        return {Outcome::Kind::Refused, kRefusedTitle, kNegativeAmount};
    const TotalRead read = accountTotal(t, Total::Prepayment, c.guest);
    if (!read.total) {
        t.rollback();
        return {Outcome::Kind::Failed, kFailTitle, read.failText};
    }
    // This early test lets the window show a refusal; the same shortfall found later inside
    // correctPrepayment comes back as Failed.
    const std::optional<Outcome> belowCard = cardDepositRefusal(t, c, *read.total);
    // Ends the reads on this transaction before the Operation starts on it, whether or not the
    // correction goes on. The outcome, with any failure reason, has been built by then.
    t.rollback();
    if (belowCard)
        return *belowCard;
    PrepaymentCorrection at = c;
    at.at = businessTime(c.at);  // read before the operation begins
    CollectingReporter reporter;  // the window shows the outcome
    Operation op(t, kFailTitle, &reporter);
    const bool written = correctPrepayment(op, at);
    return fromOperation(op, written);
}

Outcome agreedPrice(Transaction &t, const AgreedPriceChange &c)
{
    if (const auto refused = refusal())
        return *refused;
    if (c.newPrice.isNegative())
        return {Outcome::Kind::Refused, kRefusedTitle, kNegativeAmount};
    CollectingReporter reporter;
    Operation op(t, kFailTitle, &reporter);
    const bool written = changeAgreedPrice(op, c);
    return fromOperation(op, written);
}

Outcome roomCharge(Transaction &t, const RoomChargeCorrection &c)
{
    if (const auto refused = refusal())
        return *refused;
    if (c.newCharge.isNegative())
        return {Outcome::Kind::Refused, kRefusedTitle, kNegativeAmount};
    // Tested before the operation opens so that the result is Refused under the notice title. The
    // same refusal raised within correctRoomCharge would reach the window as Failed.
    if (const QString refused = audit_lists::chargeRefusal(c.paidBy, c.note); !refused.isEmpty())
        return {Outcome::Kind::Refused, kRefusedTitle, refused};
    RoomChargeCorrection at = c;
    at.at = businessTime(c.at);
    CollectingReporter reporter;
    Operation op(t, kFailTitle, &reporter);
    const bool written = correctRoomCharge(op, at);
    return fromOperation(op, written);
}

} // namespace audit_corrections
