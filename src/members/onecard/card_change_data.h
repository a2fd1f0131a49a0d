#pragma once

#include "members/onecard/card_issue_data.h"
#include "platform/money.h"

#include <QDate>
#include <QString>
#include <optional>

class FailureReporter;
class Operation;
class Transaction;

// Changing one one-card account (xy_hygl, member database): the account as the change form
// shows it (its password never read), and the save that writes the form back over the same
// row in one operation: the stored value, the uses left and the spend are never written, the
// points and the number of payments change by what the operator changed of them (what a
// settlement adds meanwhile survives), and the linked VIP profiles take the card's points as
// they then stand. A change of type that would strand what the card holds (a stored-value
// card's balance, a count card's uses left) is refused.
namespace card_change {

inline const QString kFailText = QStringLiteral("修改会员发生错误,错误原因");

// The text shown when the account is not there (any more): nothing is written.
QString goneText(const QString &card);
// The texts shown when the type would change from one that still holds value: nothing is written.
QString strandedValueText(const QString &card, Money value, const QString &newKind);
QString strandedUsesText(const QString &card, qint64 uses, const QString &newKind);

// The account as loaded; texts as stored (null as empty).
struct Loaded {
    QString card;          // hybh
    QString name;          // hyxm
    QString kind;          // hyklx
    QString sex;           // hyxb
    QString state;         // dqzt
    QDate birth;           // csrq; invalid when null
    qint64 points = 0;     // dqjf
    QString phone;         // lxdh
    Money value;           // czje (shown only)
    QString level;         // hydj
    QString remark;        // bz
    qint64 uses = 0;       // cs (shown only)
    QString goods;         // sbbm as stored
    qint64 payments = 0;   // xfcs
};

// The account of exactly that card number; nothing when there is none or the read failed.
std::optional<Loaded> load(Transaction &members, const QString &card);

// What the goods field shows for a stored sbbm, read on the store's database: the code itself
// when it is an item's code, else the code of the item of that name, else nothing.
QString goodsCodeOf(Transaction &store, const QString &storedGoods);

// The form as the operator leaves it: the card's fields as the form parses them (the card
// number, amount and uses are not written), the payments (xfcs) and the confirmation as typed.
struct Typed {
    card_issue::CardFacts form;
    qint64 payments = 0;
    QString confirmation;
};

// The password column's new value: nothing (kept) when both fields are empty; else the stored
// form of the password as typed (its digest; empty: none).
std::optional<QString> passwordToStore(const QString &password, const QString &confirmation);

// Writes the change of the loaded account in the caller's operation on the member connection
// and returns the card's points after it. An account that is no longer there fails the
// operation with goneText(); one whose type would change while it holds value, as it stands
// now, with strandedValueText() or strandedUsesText().
std::optional<qint64> change(Operation &members, const Loaded &loaded, const Typed &typed);

// The save: one operation on sqlhy, committed. False after the failure was reported.
bool save(const Loaded &loaded, const Typed &typed, FailureReporter *reporter = nullptr);

} // namespace card_change
