#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QString>
#include <optional>

class Operation;
class Transaction;

// Paying with a one-card stored-value card (xy_hygl on the member connection sqlhy): the card
// looked up, its password asked where the hotel wants it, the balance debited in one guarded
// statement, the spend, use count and points raised, and one journal row in xy_hyxf. Settlement
// and charge entry pay through here.
namespace stored_value {

inline const QString kStoredValueCard = QStringLiteral("储值卡");

struct Card {
    QString number;  // hybh
    QString kind;    // hyklx
    Money balance;   // czje
};

// The card of that number (blanks around it ignored); nullopt when there is none or the read
// failed (sqlcode tells which).
std::optional<Card> findCard(Transaction &members, const QString &number);

// Whether card payments ask for the card's password (xy_yesno.cardyesno "需要"). No row asks
// for none; an unreadable option asks for it (a payment then cannot pass unchecked).
bool passwordRequired(Transaction &members);
// Whether `typed` is the card's password (the one place that reads it): the card keeps the
// digest (text::passwordDigest) of the password exactly as it was given, blanks and case
// included, and `typed` is compared as it stands; a card without password (empty or null)
// accepts only an empty text. False for an unknown card and when the read failed (sqlcode -1
// tells that).
bool passwordMatches(Transaction &members, const QString &number, const QString &typed);

// The answer of the card password prompt (w_hymm) when the typed password matched.
inline const QString kPasswordConfirmed = QStringLiteral("ok");
// The refusal of a card payment whose password was not confirmed.
inline const QString kPasswordRefused = QStringLiteral("储值卡密码错误!");

enum class Refusal { None, UnknownCard, NotStoredValue, NotEnough, Unreadable };
// Why the card cannot pay `amount` now (read only; the debit checks again in its statement).
// Unreadable: the card could not be read (the transaction's failureReason() says why).
Refusal refusalFor(Transaction &members, const QString &number, Money amount);
// The text a window shows for the refusal (titled "提示"); empty for None.
QString refusalText(Refusal refusal);

struct Payment {
    QString card;
    Money amount;
    QDateTime at;      // f_getdate
    QString place;     // czd, e.g. "客房中心"
    QString store;     // mdmc: g_mdmc
    QString operatorCode;  // czy: login_name
    QString reference{};   // the card journal's dh: the bill or guest number paid; may be empty
    // The payment's key (xy_hyfk fkbh, newKey()) and the store whose database saves its bill
    // (g_mdmc). With a key the head office keeps the payment as pending (待定) with the points it
    // granted, until the store's bill is known saved (settled()) or the debit is taken back.
    QString key{};
    QString billStore{};
};

// A new payment key.
QString newKey();

// Debits the card through its journal (card_journal::debit: czje = czje - amount where czje >=
// amount), raises xfje, xfcs and the points dqjf by the points rule (xy_hysz_hyzc.jfjf: whole
// part of amount / jfjf; 0 when unset) and writes the xy_hyxf row, in the caller's operation on
// the member connection; the journal row carries the payment's reference. A card that no longer
// has the amount (or is no stored-value card any more) fails the operation with `notEnoughText`;
// a statement that fails, with `failText` and the database's text; a negative amount is refused
// with `failText`. An invalid `at` is the server clock's now. With a key, the xy_hyfk row too.
bool pay(Operation &members, const Payment &payment, const QString &failText, const QString &notEnoughText);

// Takes a committed payment back (its bill could not be saved), in the caller's operation on the
// member connection: its pending xy_hyfk row (by the key) marked 冲正, the amount returned
// through the card journal (card_journal::reverse, with the payment's reference), xfje, xfcs and
// dqjf lowered by what the payment raised (the points it granted, as its row keeps them) and a
// xy_hyxf row of the negative amount and points. A payment that is no longer pending (settled or
// taken back meanwhile) fails with kNotPending; a statement that fails fails the operation with
// `failText` and the database's text.
bool reverse(Operation &members, const Payment &payment, const QString &failText);
inline const QString kNotPending = QStringLiteral("该储值卡付款已经处理,不能冲正!");

// In the store's bill operation: the bill's row of the payment (xy_hyfk_zd, 结账), which tells
// later that the bill was saved with it.
bool markBill(Operation &store, const Payment &payment, const QString &failText);
// The pending payment marked settled (已结), in the caller's operation (one connection for both).
bool settle(Operation &members, const QString &key, const QString &failText);
// The same once the store's commit is through, in an operation of its own on the member
// connection; a failure is left for resolvePending().
void settled(Transaction &members, const QString &key);

// The payments the head office still holds pending for `store` resolved against the store's
// database: one whose bill row says saved is settled; one without (its bill was never saved) is
// given up at the store first (its 冲正 row, which a bill still being saved with it waits for or
// refuses) and then taken back. Each one in its own operations; what could not be resolved is
// left pending for the next time.
struct Resolution {
    QStringList reversed;    // the texts naming card, amount and bill of each debit taken back
    QStringList unresolved;  // the same of each debit still on its card, with the reason
};
// With `bill`: only the payments of that bill (its reference).
Resolution resolvePending(Transaction &store, Transaction &members, const QString &storeName,
                          const QString &bill = {});

// Whether the payment's bill stands saved at the store, once its commit failed: its mark claimed
// as resolvePending() claims it (no mark: the bill is given up for good, 冲正). None when the
// store cannot be asked, with the reason in `why`.
std::optional<bool> billSaved(Transaction &store, const Payment &payment, QString *why);

// The messages when a bill paid by card could not be saved after the card's debit was committed:
// the debit taken back (reverse), or not.
QString reversedText(const Payment &payment, const QString &bill);
QString notReversedText(const Payment &payment, const QString &bill);
// The message when it is not known whether the bill was saved: the debit stays pending.
QString undecidedText(const Payment &payment, const QString &bill);

// The points a payment earns under the rule jfjf (0 or unset: none).
qint64 pointsFor(Money amount, const QString &jfjf);

} // namespace stored_value
