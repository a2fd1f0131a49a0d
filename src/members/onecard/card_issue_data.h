#pragma once

#include "platform/money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class FailureReporter;
class MemberSave;

// Issuing one-card accounts: one card from the member card form, or a range of card numbers.
// The account (xy_hygl) and its opening journal row go to the member database, the opening
// bill of a stored-value or count card (xy_jz, xy_jzzd) to the store's: one transaction when
// they are one connection; else the store's commits first and is undone when the member
// database's commit fails and its half is not found saved (card_saves).
namespace card_issue {

inline const QString kDiscountCard = QStringLiteral("折扣卡");
inline const QString kStoredValueCard = QStringLiteral("储值卡");
inline const QString kCountCard = QStringLiteral("计次卡");
// A stored-value or count card is issued for money, with a bill; any other type is a discount card.
inline bool takesMoney(const QString &kind)
{
    return kind == kStoredValueCard || kind == kCountCard;
}

// What the form holds, parsed.
struct CardFacts {
    QString number;    // hybh
    QString name;      // hyxm
    QString kind;      // hyklx
    QString sex;       // hyxb
    QString state;     // dqzt
    QDate birth;       // csrq at 00:00; invalid: 1900-01-01
    QString phone;     // lxdh
    QString level;     // hydj
    qint64 points = 0; // dqjf (a discount card's level points)
    Money amount;      // paid for a stored-value or count card
    QString remark;    // bz
    QString password;  // as typed; stored as its digest
    qint64 uses = 0;   // cs of a count card
    QString goods;     // sbbm: item code
};

// The password column's value for a password as typed (untrimmed): its digest; empty when none.
QString storedPassword(const QString &password);

enum class Check { None, Number, Kind, Level, Password };
// The first check the facts fail (confirmation: the text typed in 确认密码), in order.
Check check(const CardFacts &facts, const QString &confirmation);
// The message of a failed check (titled "提示").
QString checkText(Check check);

struct Outcome {
    bool saved = false;
    QStringList bills;  // bill numbers written
};

// Issues one card; a failure is reported through `reporter` (a message box by default).
Outcome issue(const CardFacts &facts, FailureReporter *reporter = nullptr);

// How a failed save begins (the database's text follows on a new line).
inline const QString kSaveFailed = QStringLiteral("新增会员发生错误,错误原因");

// The steps of a save, for the batch issue too. One card written into the running save, all of
// it stamped `at`: the account (its value and uses 0), the opening bill of a stored-value or
// count card (its number appended to `bills`) and the opening journal row that gives the card
// its value and uses. The card type decides: a stored-value card holds the amount, a count card
// its uses and its bill the amount; any other type is a discount card with the points given and
// no bill. False when the save failed.
bool write(MemberSave &save, const CardFacts &facts, const QDateTime &at, QStringList &bills);
// Commits the save of `cards` (the card number, or the range); `amount` is what their bills
// took in all. When the member database's commit fails after the store's, the cards are asked
// for first (card_saves::commit): found saved, they are issued; else the bills are removed again,
// or kept while that cannot be told, and the message names the cards, the amount and the bills.
bool commit(MemberSave &save, const QString &cards, Money amount, const QStringList &bills);

} // namespace card_issue
