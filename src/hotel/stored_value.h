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
};

// Debits the card through its journal (card_journal::debit: czje = czje - amount where czje >=
// amount), raises xfje, xfcs and the points dqjf by the points rule (xy_hysz_hyzc.jfjf: whole
// part of amount / jfjf; 0 when unset) and writes the xy_hyxf row, in the caller's operation on
// the member connection; the journal row carries the payment's reference. A card that no longer
// has the amount (or is no stored-value card any more) fails the operation with `notEnoughText`;
// a statement that fails, with `failText` and the database's text; a negative amount is refused
// with `failText`. An invalid `at` is the server clock's now.
bool pay(Operation &members, const Payment &payment, const QString &failText, const QString &notEnoughText);

// Takes a committed payment back (its bill could not be saved), in the caller's operation on the
// member connection: the amount returned through the card journal (card_journal::reverse, with
// the payment's reference), xfje, xfcs and dqjf lowered by what the payment raised (the points
// by the rule as it stands now) and a xy_hyxf row of the negative amount and points. A statement
// that fails fails the operation with `failText` and the database's text.
bool reverse(Operation &members, const Payment &payment, const QString &failText);

// The messages when a bill paid by card could not be saved after the card's debit was committed:
// the debit taken back (reverse), or not.
QString reversedText(const Payment &payment, const QString &bill);
QString notReversedText(const Payment &payment, const QString &bill);

// The points a payment earns under the rule jfjf (0 or unset: none).
qint64 pointsFor(Money amount, const QString &jfjf);

} // namespace stored_value
