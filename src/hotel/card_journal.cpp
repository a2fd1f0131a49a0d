#include "hotel/card_journal.h"

#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/transaction.h"

namespace card_journal {

namespace {

const QString kStoredValueCard = QStringLiteral("储值卡");
const QString kCountCard = QStringLiteral("计次卡");
const QString kNoSuchCard = QStringLiteral("该会员卡不存在!");
const QString kNotStoredValue = QStringLiteral("该卡不是储值卡!");
const QString kNotCountCard = QStringLiteral("该卡不是计次卡!");
const QString kNotPositive = QStringLiteral("金额或次数必须大于零!");
// The card type a change needs, a condition on the card's row.
const QString kKindGuard = QStringLiteral(" AND TRIM(hyklx) = ?");
const QString kChangedMeanwhile = QStringLiteral("该卡的余额或次数刚被另一台电脑改动,请重试!");

// Text columns get '' rather than NULL for empty text.
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

QString withReason(const QString &failText, const QString &reason)
{
    return failText.isEmpty() ? reason : failText + QLatin1Char('\n') + reason;
}

bool refuse(Operation &members, const QString &failText, const QString &reason)
{
    return members.fail(withReason(failText, reason));
}

// The journal row of a change already made to the card, with the figures after it.
bool journal(Operation &members, const Entry &entry, Kind kind, Money value, qint64 uses, const Figures &after,
             const QString &failText)
{
    const QDateTime at = entry.at.isValid() ? entry.at : f_getdate();
    return members.execute(QStringLiteral("INSERT INTO xy_hygl_mx (hybh, lx, je, cs, ye, sycs, dh, rq, czy, mdmc) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {entry.card, kindText(kind), QVariant::fromValue(value), uses, QVariant::fromValue(after.value),
                            after.uses, text(entry.reference), at, text(entry.operatorCode), text(entry.store)},
                           failText);
}

// Changes the card's figures by `value` and `uses` in one statement (guarded by `guard`, a
// condition on the card's row with its binds), reads them back and journals the change. A change
// the guard refuses fails with `refusedText`, one of a card that is not there with `missingText`.
std::optional<Figures> change(Operation &members, const Entry &entry, Kind kind, Money value, qint64 uses,
                              const QString &guard, const QVariantList &guardBinds, const QString &failText,
                              const QString &refusedText, const QString &missingText)
{
    if (members.failed())
        return std::nullopt;
    QVariantList binds{QVariant::fromValue(value), uses, entry.card};
    binds.append(guardBinds);
    if (!members.execute(QStringLiteral("UPDATE xy_hygl SET czje = round(COALESCE(czje, 0) + ?, 2), cs = COALESCE(cs, 0) + ? "
                                        "WHERE hybh = ?")
                             + guard,
                         binds, failText))
        return std::nullopt;
    if (members.transaction().sqlcode == 100) {
        if (refusedText == missingText) {
            members.fail(refusedText);
            return std::nullopt;
        }
        const auto card = members.selectOne(QStringLiteral("SELECT hybh FROM xy_hygl WHERE hybh = ?"), {entry.card}, failText);
        if (!members.failed())
            members.fail(card ? refusedText : missingText);
        return std::nullopt;
    }
    const std::optional<Figures> after = figuresOf(members, entry.card, failText);
    if (!after || !journal(members, entry, kind, value, uses, *after, failText))
        return std::nullopt;
    return after;
}

} // namespace

QString kindText(Kind kind)
{
    switch (kind) {
    case Kind::Issue: return QStringLiteral("发卡");
    case Kind::TopUp: return QStringLiteral("充值");
    case Kind::UsesBought: return QStringLiteral("充次");
    case Kind::Spend: return QStringLiteral("消费");
    case Kind::Reversal: return QStringLiteral("冲正");
    case Kind::Close: return QStringLiteral("销卡");
    }
    return {};
}

std::optional<Figures> open(Operation &members, const Entry &entry, Money value, qint64 uses, const QString &failText)
{
    if (members.failed())
        return std::nullopt;
    if (value.isNegative() || uses < 0) {
        refuse(members, failText, kNotPositive);
        return std::nullopt;
    }
    if (value.isZero() && uses == 0)
        return Figures{};
    // Value goes onto a stored-value card only, uses onto a count card only.
    QString guard;
    QVariantList binds;
    QString noRow;
    if (!value.isZero()) {
        guard += kKindGuard;
        binds.append(kStoredValueCard);
        noRow = kNotStoredValue;
    }
    if (uses != 0) {
        guard += kKindGuard;
        binds.append(kCountCard);
        noRow = kNotCountCard;
    }
    return change(members, entry, Kind::Issue, value, uses, guard, binds, failText, withReason(failText, noRow),
                  withReason(failText, kNoSuchCard));
}

std::optional<Figures> credit(Operation &members, const Entry &entry, Money amount, const QString &failText)
{
    if (members.failed())
        return std::nullopt;
    if (amount.cents() <= 0) {
        refuse(members, failText, kNotPositive);
        return std::nullopt;
    }
    return change(members, entry, Kind::TopUp, amount, 0, kKindGuard, {kStoredValueCard}, failText,
                  withReason(failText, kNotStoredValue), withReason(failText, kNoSuchCard));
}

std::optional<Figures> addUses(Operation &members, const Entry &entry, qint64 uses, const QString &failText)
{
    if (members.failed())
        return std::nullopt;
    if (uses <= 0) {
        refuse(members, failText, kNotPositive);
        return std::nullopt;
    }
    return change(members, entry, Kind::UsesBought, Money(), uses, kKindGuard, {kCountCard}, failText,
                  withReason(failText, kNotCountCard), withReason(failText, kNoSuchCard));
}

std::optional<Figures> debit(Operation &members, const Entry &entry, Money amount, const QString &failText,
                             const QString &notEnoughText)
{
    if (members.failed())
        return std::nullopt;
    if (amount.isNegative()) {
        refuse(members, failText, kNotPositive);
        return std::nullopt;
    }
    // The balance is tested in the debit itself: of two PCs paying from one card at once, the
    // second sees the first's debit and finds no row when the rest is too small.
    return change(members, entry, Kind::Spend, -amount, 0, kKindGuard + QStringLiteral(" AND czje >= ?"),
                  {kStoredValueCard, QVariant::fromValue(amount)}, failText, notEnoughText, notEnoughText);
}

std::optional<Figures> reverse(Operation &members, const Entry &entry, Money amount, const QString &failText)
{
    if (members.failed())
        return std::nullopt;
    if (amount.isNegative()) {
        refuse(members, failText, kNotPositive);
        return std::nullopt;
    }
    return change(members, entry, Kind::Reversal, amount, 0, {}, {}, failText, withReason(failText, kNoSuchCard),
                  withReason(failText, kNoSuchCard));
}

std::optional<Figures> close(Operation &members, const Entry &entry, const QString &failText)
{
    const std::optional<Figures> held = figuresOf(members, entry.card, failText);
    if (!held)
        return std::nullopt;
    const std::optional<Figures> after =
        change(members, entry, Kind::Close, -held->value, -held->uses, {}, {}, failText, withReason(failText, kNoSuchCard),
               withReason(failText, kNoSuchCard));
    if (!after)
        return std::nullopt;
    // Another PC changed the card between the read and the update: its change is not journalled out.
    if (!after->value.isZero() || after->uses != 0) {
        refuse(members, failText, kChangedMeanwhile);
        return std::nullopt;
    }
    return after;
}

std::optional<Figures> figuresOf(Operation &members, const QString &card, const QString &failText)
{
    if (members.failed())
        return std::nullopt;
    const auto row = members.selectOne(QStringLiteral("SELECT czje, cs FROM xy_hygl WHERE hybh = ?"), {card}, failText);
    if (members.failed())
        return std::nullopt;
    if (!row) {
        refuse(members, failText, kNoSuchCard);
        return std::nullopt;
    }
    return Figures{row->money(QStringLiteral("czje")), row->integer(QStringLiteral("cs"))};
}

} // namespace card_journal
