/*
 * Takes payments from a member card, gives them back, and decides which of the two must stand when
 * the bill's own save is in doubt. Card and bill may sit on two connections that no single commit
 * covers, so a keyed payment leaves a pending xy_hyfk row with the members and the bill leaves a
 * mark in the store's xy_hyfk_zd. The order is newKey(), pay() and its commit, markBill() inside
 * the bill's operation, then settled() after the bill's commit. If that last part breaks off,
 * billSaved() or resolvePending() claims the mark first, and only its value decides between
 * settling and reversing.
 */
#include "hotel/stored_value.h"

#include "hotel/card_journal.h"

#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <QUuid>

namespace stored_value {

namespace {

const QString kPasswordAsked = QStringLiteral("需要");
const QString kNegativeAmount = QStringLiteral("储值卡付款金额不能为负数!");
// xy_hyfk zt and xy_hyfk_zd jg.
const QString kPending = QStringLiteral("待定");
// zt leaves 待定 once, for this value or for 冲正. Both updates test for 待定 in their WHERE, so
// whichever comes first wins and the other finds no row to change.
const QString kSettled = QStringLiteral("已结");
const QString kReversed = QStringLiteral("冲正");
const QString kBillSaved = QStringLiteral("结账");

// Text columns get '' rather than NULL for empty text (a null QString binds as NULL).
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

QString cardNumber(const QString &typed)
{
    // Lookups, updates and journal entries take the number through here, so a number entered with
    // blanks around it reaches the same xy_hygl row in each step.
    return text::trimSpaces(typed);
}

} // namespace

std::optional<Card> findCard(Transaction &members, const QString &number)
{
    const auto row = members.selectOne(QStringLiteral("SELECT hybh, hyklx, czje FROM xy_hygl WHERE hybh = ?"),
                                       {cardNumber(number)});
    if (!row)
        return std::nullopt;
    // The kind is trimmed because refusalFor() compares it exactly with kStoredValueCard; a value
    // padded with blanks would otherwise be refused as NotStoredValue.
    return Card{row->text(QStringLiteral("hybh")), text::trimSpaces(row->text(QStringLiteral("hyklx"))),
                row->money(QStringLiteral("czje"))};
}

bool passwordRequired(Transaction &members)
{
    const QList<Row> rows = members.select(QStringLiteral("SELECT cardyesno FROM xy_yesno"));
    // This test has to come before the look at the rows: a failed read must not be taken for an
    // empty table, which means that no password is asked.
    if (members.sqlcode == -1)
        return true;
    return !rows.isEmpty() && text::trimSpaces(rows.first().text(QStringLiteral("cardyesno"))) == kPasswordAsked;
}

bool passwordMatches(Transaction &members, const QString &number, const QString &typed)
{
    const auto row = members.selectOne(QStringLiteral("SELECT password FROM xy_hygl WHERE hybh = ?"), {cardNumber(number)});
    if (!row)
        return false;
    const QString stored = row->text(QStringLiteral("password"));
    if (stored.isEmpty())
        return typed.isEmpty();
    return text::passwordMatches(stored, typed);
}

Refusal refusalFor(Transaction &members, const QString &number, Money amount)
{
    const std::optional<Card> card = findCard(members, number);
    if (!card)
        return members.sqlcode == -1 ? Refusal::Unreadable : Refusal::UnknownCard;
    if (card->kind != kStoredValueCard)
        return Refusal::NotStoredValue;
    // A balance equal to the amount is enough: 50.00 on the card pays 50.00. The balance can still
    // change before pay() runs, so None is an answer for the window and reserves nothing.
    if (card->balance < amount)
        return Refusal::NotEnough;
    return Refusal::None;
}

QString refusalText(Refusal refusal)
{
    switch (refusal) {
    case Refusal::None: return {};
    case Refusal::UnknownCard: return QStringLiteral("该储值卡号不存在,请重新输入.");
    case Refusal::NotStoredValue: return QStringLiteral("该卡不是储值卡,不能付款,请重新输入.");
    case Refusal::NotEnough: return QStringLiteral("储蓄卡金额不足请充值.");
    case Refusal::Unreadable: return QStringLiteral("读取储值卡出错!");
    }
    // Reached only by a value outside the enumeration. A new Refusal needs its own case above, or
    // its window text is empty.
    return {};
}

namespace {

// The points `amount` earns by the rule now in force; nullopt when the rule could not be read.
std::optional<qint64> pointsNow(Operation &members, Money amount, const QString &failText)
{
    const QList<Row> policy = members.select(QStringLiteral("SELECT jfjf FROM xy_hysz_hyzc"), {}, failText);
    // A failed read stops the payment, while a policy table without rows is a valid state that
    // earns 0 points.
    if (members.failed())
        return std::nullopt;
    return policy.isEmpty() ? 0 : pointsFor(amount, policy.first().text(QStringLiteral("jfjf")));
}

// The card's spend, use count and points changed by one payment (`sign` 1) or its reversal
// (-1), and its movement row.
bool recordSpend(Operation &members, const Payment &payment, const QDateTime &at, qint64 points, int sign,
                 const QString &failText)
{
    const QString number = cardNumber(payment.card);
    // One statement pair serves both directions, since a reversal adds negative values. For a
    // payment of 120.00 that earned 12 points, sign -1 adds -120.00 to xfje, -1 to xfcs and -12 to
    // dqjf, and the xy_hyxf row carries -120.00 and -12.
    const QVariant amount = QVariant::fromValue(sign > 0 ? payment.amount : -payment.amount);
    // COALESCE is needed because NULL plus a number stays NULL, so a card never used before would
    // not start counting. An update that matches no card is not reported here; the card journal
    // step that runs before it is what tests the card.
    return members.execute(QStringLiteral("UPDATE xy_hygl SET dqjf = COALESCE(dqjf, 0) + ?, xfje = round(COALESCE(xfje, 0) + ?, 2), "
                                          "xfcs = COALESCE(xfcs, 0) + ? WHERE hybh = ?"),
                           {sign * points, amount, sign, number}, failText)
           && members.execute(QStringLiteral("INSERT INTO xy_hyxf (hykh, zj, rq, xfze, czy, czd, mdmc, bcjf) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                              {number, amount, at, amount, text(payment.operatorCode), text(payment.place),
                               text(payment.store), sign * points},
                              failText);
}

} // namespace

bool pay(Operation &members, const Payment &payment, const QString &failText, const QString &notEnoughText)
{
    if (members.failed())
        return false;
    // The debit subtracts the amount, so -10.00 would pass its balance guard and add 10.00 to the
    // card. Zero is let through.
    if (payment.amount.isNegative())
        return members.fail(failText.isEmpty() ? kNegativeAmount : failText + QLatin1Char('\n') + kNegativeAmount);
    // Worked out once, before the debit, and then used for both the card and the xy_hyfk row, so
    // that a later reversal can take back the same number.
    const std::optional<qint64> points = pointsNow(members, payment.amount, failText);
    if (!points)
        return false;
    // Fixed once so that the card journal, the xy_hyxf row and the xy_hyfk row of one payment
    // carry the same time.
    const QDateTime at = payment.at.isValid() ? payment.at : f_getdate();
    const card_journal::Entry entry{cardNumber(payment.card), payment.reference, at, payment.operatorCode, payment.store};
    // The chain stops at the first step that fails, and nothing is committed here: the caller's
    // commit or rollback covers the steps together. Without a key no xy_hyfk row is written, and
    // reverse() and resolvePending() then have nothing to work from. That row's mdmc is billStore,
    // not store, because resolvePending() searches by the store that saves the bill.
    return card_journal::debit(members, entry, payment.amount, failText, notEnoughText)
           && recordSpend(members, payment, at, *points, 1, failText)
           && (payment.key.isEmpty()
               || members.execute(QStringLiteral("INSERT INTO xy_hyfk (fkbh, hybh, je, jf, dh, mdmc, rq, czy, zt) "
                                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                  {payment.key, entry.card, QVariant::fromValue(payment.amount), *points,
                                   text(payment.reference), text(payment.billStore), at, text(payment.operatorCode), kPending},
                                  failText));
}

bool reverse(Operation &members, const Payment &payment, const QString &failText)
{
    if (members.failed())
        return false;
    // Taken back once: of two PCs resolving one payment, the second changes no row.
    if (!members.executeChanging(QStringLiteral("UPDATE xy_hyfk SET zt = ? WHERE fkbh = ? AND zt = ?"),
                                 {kReversed, payment.key, kPending}, failText, kNotPending))
        return false;
    // The points are read back, not worked out again, because the rule may have changed: 100.00 at
    // 10 per point granted 10, and a rule of 20 would now take back only 5.
    const auto kept = members.selectOne(QStringLiteral("SELECT jf FROM xy_hyfk WHERE fkbh = ?"), {payment.key}, failText);
    if (!kept)
        return members.failed() ? false : members.fail(kNotPending);
    const std::optional<qint64> points = kept->integer(QStringLiteral("jf"));
    // Dated as the payment it takes back.
    const QDateTime at = payment.at.isValid() ? payment.at : f_getdate();
    const card_journal::Entry entry{cardNumber(payment.card), payment.reference, at, payment.operatorCode, payment.store};
    return card_journal::reverse(members, entry, payment.amount, failText)
           && recordSpend(members, payment, at, *points, -1, failText);
}

QString newKey()
{
    // The text form without braces has 36 characters. The same key becomes fkbh in both xy_hyfk
    // and xy_hyfk_zd and is the only link between the two rows.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Must run in the operation that saves the bill, so that mark and bill are committed or rolled
// back together; a mark written separately would prove nothing. If claimMark() has already
// committed 冲正 for this key, the insert is refused and the bill fails with it.
bool markBill(Operation &store, const Payment &payment, const QString &failText)
{
    return store.execute(QStringLiteral("INSERT INTO xy_hyfk_zd (fkbh, dh, jg, rq) VALUES (?, ?, ?, ?)"),
                         {payment.key, text(payment.reference), kBillSaved, payment.at.isValid() ? payment.at : f_getdate()},
                         failText);
}

// Changing no row is not an error here: a second call still succeeds, and a payment already taken
// back stays 冲正.
bool settle(Operation &members, const QString &key, const QString &failText)
{
    return members.execute(QStringLiteral("UPDATE xy_hyfk SET zt = ? WHERE fkbh = ? AND zt = ?"), {kSettled, key, kPending},
                           failText);
}

void settled(Transaction &members, const QString &key)
{
    CollectingReporter failures;
    Operation op(members, QStringLiteral("错误"), &failures);
    if (settle(op, key, {}))
        op.commit();
}

namespace {

QString keptText(const Payment &payment)
{
    // The three-argument arg() fills the places in one pass, so a percent sign in the reference is
    // not mistaken for a placeholder. The sentence is left open for the caller to append the
    // outcome.
    return QStringLiteral("储值卡%1为账单%2扣的%3元")
        .arg(cardNumber(payment.card), payment.reference, payment.amount.toPlain());
}

// The store's mark of the payment, made 冲正 when it has none: the bill is then given up for
// good. A bill still being saved with the payment holds its own mark, which the insert waits
// for (and is refused by, once it is committed). Nullopt when the store could not be asked.
std::optional<QString> claimMark(Transaction &store, const Payment &payment, QString *why)
{
    // Shared by both attempts, so that `why` can give the reasons of each. `why` is written
    // without a test and must point to a string.
    CollectingReporter failures;
    {
        // The inner block ends this operation before the second one starts on the same connection.
        Operation op(store, QStringLiteral("错误"), &failures);
        const auto mark = op.selectOne(QStringLiteral("SELECT jg FROM xy_hyfk_zd WHERE fkbh = ?"), {payment.key}, {});
        if (op.failed()) {
            *why = op.failureText();
            return std::nullopt;
        }
        if (mark)
            return text::trimSpaces(mark->text(QStringLiteral("jg")));
        if (op.execute(QStringLiteral("INSERT INTO xy_hyfk_zd (fkbh, dh, jg, rq) VALUES (?, ?, ?, ?)"),
                       {payment.key, text(payment.reference), kReversed, f_getdate()}, {})
            && op.commit())
            return kReversed;
    }
    // Refused: the bill's own mark came meanwhile.
    Operation again(store, QStringLiteral("错误"), &failures);
    const auto mark = again.selectOne(QStringLiteral("SELECT jg FROM xy_hyfk_zd WHERE fkbh = ?"), {payment.key}, {});
    // Still no mark, so the insert was refused for some other reason, or this read failed too. The
    // payment has to stay pending, as neither outcome is proven.
    if (!mark) {
        *why = failures.texts().join(QLatin1Char('\n'));
        return std::nullopt;
    }
    again.commit();
    return text::trimSpaces(mark->text(QStringLiteral("jg")));
}

} // namespace

std::optional<bool> billSaved(Transaction &store, const Payment &payment, QString *why)
{
    const std::optional<QString> mark = claimMark(store, payment, why);
    if (!mark)
        return std::nullopt;
    // False means that 冲正 stands committed at the store, so the caller may take the debit back.
    return *mark == kBillSaved;
}

Resolution resolvePending(Transaction &store, Transaction &members, const QString &storeName, const QString &bill)
{
    Resolution resolution;
    // The rows are copied and the reading operation is finished before the loop, which opens
    // further operations on the same member connection.
    QList<Payment> pending;
    {
        CollectingReporter failures;
        Operation op(members, QStringLiteral("错误"), &failures);
        QString sql = QStringLiteral("SELECT fkbh, hybh, je, dh, mdmc, rq, czy FROM xy_hyfk WHERE zt = ? AND mdmc = ?");
        QVariantList binds{kPending, text(storeName)};
        if (!bill.isEmpty()) {
            sql += QStringLiteral(" AND dh = ?");
            binds << bill;
        }
        const QList<Row> rows = op.select(sql + QStringLiteral(" ORDER BY id"), binds, {});
        if (op.failed()) {
            resolution.unresolved << QStringLiteral("读取待定的储值卡付款出错!\n") + op.failureText();
            return resolution;
        }
        op.commit();
        for (const Row &row : rows) {
            // The values follow the field order of Payment, so reordering that struct breaks this
            // line. xy_hyfk is read without a place, which leaves czd empty in the reversal's
            // xy_hyxf row.
            Payment payment{row.text(QStringLiteral("hybh")), row.money(QStringLiteral("je")), row.dateTime(QStringLiteral("rq")),
                            QString(), text::trimSpaces(row.text(QStringLiteral("mdmc"))), row.text(QStringLiteral("czy")),
                            row.text(QStringLiteral("dh"))};
            payment.key = row.text(QStringLiteral("fkbh"));
            payment.billStore = payment.store;
            pending << payment;
        }
    }
    for (const Payment &payment : std::as_const(pending)) {
        QString why;
        const std::optional<QString> mark = claimMark(store, payment, &why);
        if (!mark) {
            // Whether its bill was saved is not known yet: nothing is taken back by hand either.
            resolution.unresolved << keptText(payment) + QStringLiteral("：账单是否已保存尚不能确定，暂留待定。\n") + why;
            continue;
        }
        // A mark other than 结账 leads to the reversal below. The store's mark is committed by then,
        // so a failure there leaves the payment pending and the next run finds the same mark
        // again.
        if (*mark == kBillSaved) {
            settled(members, payment.key);
            continue;
        }
        CollectingReporter failures;
        Operation op(members, QStringLiteral("错误"), &failures);
        // When another PC has resolved the payment meanwhile, the failure text is exactly
        // kNotPending and the payment goes into neither list.
        if (reverse(op, payment, {}) && op.commit())
            resolution.reversed << keptText(payment) + QStringLiteral("已退回卡中(账单未能保存)。");
        else if (op.failureText() != kNotPending)
            resolution.unresolved << keptText(payment) + QStringLiteral("尚未退回，请手工冲正！\n") + op.failureText();
    }
    return resolution;
}

QString reversedText(const Payment &payment, const QString &bill)
{
    return QStringLiteral("账单%1未能保存，储值卡%2已扣的%3元已退回卡中。")
        .arg(bill, cardNumber(payment.card), payment.amount.toPlain());
}

QString notReversedText(const Payment &payment, const QString &bill)
{
    return QStringLiteral("账单%1未能保存，但储值卡%2已扣的%3元未能退回，请手工冲正！")
        .arg(bill, cardNumber(payment.card), payment.amount.toPlain());
}

QString undecidedText(const Payment &payment, const QString &bill)
{
    return QStringLiteral("账单%1是否已保存尚不能确定，储值卡%2已扣的%3元暂留待定，能读取门店数据时再处理。")
        .arg(bill, cardNumber(payment.card), payment.amount.toPlain());
}

qint64 pointsFor(Money amount, const QString &jfjf)
{
    const std::optional<Money> per = Money::parse(text::trimSpaces(jfjf));
    if (!per || per->cents() <= 0)
        return 0;
    // Whole division of cents drops the remainder: 125.50 under a rule of "10" is 12550 / 1000, 12
    // points. The test above keeps a zero, negative or unreadable rule from reaching the division.
    return amount.cents() / per->cents();
}

} // namespace stored_value
