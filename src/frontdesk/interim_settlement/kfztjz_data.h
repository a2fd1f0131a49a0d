#pragma once

#include "platform/money.h"

#include <QList>
#include <QString>
#include <optional>

class FailureReporter;
class Transaction;

// Paying one kind of other charges of a guest in the house before the check-out: the amount goes
// into the paid part (yjcyf, yjdhf or yjzf) of the guest's open 附加费用表 row for the room, the
// row stays open, and the final settlement sees only the rest.
namespace other_charges {

// The kinds in the order the window lists them.
enum class Kind { Dining, Telephone, Sundry };

inline const QList<Kind> kKinds{Kind::Dining, Kind::Telephone, Kind::Sundry};

QString kindText(Kind kind);                  // 餐饮费, 电话费, 杂费
std::optional<Kind> kindOf(const QString &text);

inline const QString kErrorTitle = QStringLiteral("错误：");
inline const QString kFailed = QStringLiteral("操作不成功!");
// The open row no longer holds the amount (paid or settled on another PC, or no open row).
inline const QString kAmountGone = QStringLiteral("操作不成功!\n该项费用的未结金额已有变化（可能已在其他电脑结帐），请重新选择客人和费用项目!");
inline const QString kGuestGone = QStringLiteral("操作不成功!\n该客人已经结账或客人资料不存在!");

// A row of the list of current stays (客房客人入住表).
struct Stay {
    QString room;   // fjmc
    QString guest;  // krbh
    QString name;   // xm
};
QList<Stay> readStays(Transaction &t);

// What of the kind is still to pay on the guest's open row for the room: charge − paid; 0 without
// an open row.
Money unsettled(Transaction &t, const QString &guest, const QString &room, Kind kind);

enum class PaidBy { Cash, BankCard };

struct Payment {
    QString guest;
    QString room;
    Kind kind = Kind::Dining;
    Money amount;
    PaidBy paidBy = PaidBy::Cash;
};

// One operation: the paid part raised on the open row only while it still covers the amount
// (charge − paid ≥ amount, checked in the statement), the money booked (cash: the shift's takings
// and the journal; bank card: a card row), the guest's 实付款 raised; committed. Failures go to
// `reporter` (by default a message box titled kErrorTitle) and leave nothing stored. The guest's
// name on success.
std::optional<QString> pay(const Payment &payment, FailureReporter *reporter = nullptr);

} // namespace other_charges
