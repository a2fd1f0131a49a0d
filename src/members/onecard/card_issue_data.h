#pragma once

#include "platform/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class FailureReporter;

// Issuing one-card accounts: one card from the member card form, or a range of card numbers.
// The account (xy_hygl) and its opening journal row go to the member database, the opening
// bill of a stored-value or count card (xy_jz, xy_jzzd) to the store's: one transaction when
// they are one connection; else the store's commits first and is undone when the member
// database's commit fails.
namespace card_issue {

inline const QString kDiscountCard = QStringLiteral("折扣卡");
inline const QString kStoredValueCard = QStringLiteral("储值卡");
inline const QString kCountCard = QStringLiteral("计次卡");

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

} // namespace card_issue
