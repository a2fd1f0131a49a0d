/*
 * Saves and deletes the paired rows of a card bill, header and line, tied by one dh. The number
 * preview and the save use the same series, so both follow one numbering rule. Everything runs on
 * the operation or transaction passed in, and a failed step shows there as well as in the return
 * value.
 */
#include "hotel/card_bills.h"

#include "hotel/guest_numbers.h"
#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/transaction.h"

namespace card_bills {

namespace {

const guest_numbers::Series kBills{QStringLiteral("xy_jz"), QStringLiteral("dh"), QStringLiteral("yyMMdd"),
                                   QStringLiteral("K"), 6, 999999};
const QString kCash = QStringLiteral("现金结帐");
const QString kShift = QStringLiteral("0");
const QString kNoSuchBill = QStringLiteral("单据 %1 不存在!");

// A null QString would bind as NULL, so it becomes an empty text; other values pass unchanged.
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

QString noteOf(const Bill &bill)
{
    return (bill.item == Item::Uses ? QStringLiteral("客房充次") : QStringLiteral("客房充值")) + bill.card;
}

QString itemOf(const Bill &bill)
{
    return bill.item == Item::Uses ? QStringLiteral("会员充次") : QStringLiteral("会员充值");
}

} // namespace

QString nextNumber(Transaction &store)
{
    return guest_numbers::nextNumber(store, kBills);
}

std::optional<QString> write(Operation &store, const Bill &bill, const QString &failText)
{
    if (store.failed())
        return std::nullopt;
    // The number's day and the bill's times come from one reading of the clock.
    const QDateTime at = bill.at.isValid() ? bill.at : f_getdate();
    // The line's quantity is 1, so its unit price and total are the same amount: 200.00 gives dj
    // 200.00 and xmzj 200.00.
    const QVariant amount = QVariant::fromValue(bill.amount);
    // May run again with another number, so it takes the number as a parameter. The header goes
    // first: when its key is refused, && skips the line.
    const auto insert = [&](Transaction &t, const QString &number) {
        return t.execute(QStringLiteral("INSERT INTO xy_jz (dh, zj, zk, zkhje, ss, czy, sj, bz, jjfs, jdsj, jbjh) "
                                        "VALUES (?, ?, 10, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {number, amount, amount, amount, text(bill.operatorCode), at, noteOf(bill), kCash, at, kShift})
               && t.execute(QStringLiteral("INSERT INTO xy_jzzd (dh, sph, xfxm, dj, sl, xmzj, xfrq, czy, rzrq, syy, jjfs, jbjh) "
                                           "VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?)"),
                            {number, bill.card, itemOf(bill), amount, amount, at, text(bill.operatorCode), at,
                             text(bill.cashier), kCash, kShift});
    };
    return guest_numbers::insertUnderNextNumber(store, kBills, insert, failText, at.date());
}

bool remove(Operation &store, const QStringList &numbers, const QString &failText)
{
    for (const QString &number : numbers) {
        // A missing line is tolerated, but a missing header fails with kNoSuchBill and ends the
        // loop.
        if (!store.execute(QStringLiteral("DELETE FROM xy_jzzd WHERE dh = ?"), {number}, failText)
            || !store.executeChanging(QStringLiteral("DELETE FROM xy_jz WHERE dh = ?"), {number}, failText,
                                      (failText.isEmpty() ? QString() : failText + QLatin1Char('\n')) + kNoSuchBill.arg(number)))
            return false;
    }
    // An empty list succeeds unless the operation had already failed.
    return !store.failed();
}

} // namespace card_bills
