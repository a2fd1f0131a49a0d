#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QList>
#include <QString>

class Operation;
class Transaction;
namespace dw {
class Definition;
}

// A credit unit paying its open sign bills: the lists of the settlement window and the posting
// behind its pay button (one ledger credit line "收款", each bill marked paid, the payment booked
// as takings of this PC's terminal shift through the cash journal).
namespace sign_bill_payment {

// dw_trans_deppay1: every credit unit (columns depname, name, read).
const dw::Definition &dw_trans_deppay1();
// dw_trans_deppay21: the open bills of departed, not blacklisted guests; the retrieval argument
// is the unit (columns no, name, money, time, person, intype, outoper, 签单结账表_部门名称, bh).
const dw::Definition &dw_trans_deppay21();

// One chosen bill: its number (签单编号) and amount (签单金额).
struct Bill {
    qint64 number = 0;
    Money amount;
};

// The open bills of `unit` as the window lists them (empty when the read fails).
QList<Bill> openBills(Transaction &t, const QString &unit);

struct Payment {
    QString unit;    // 部门名称, trimmed
    QString payer;   // 结账人, as typed
    QList<Bill> bills;

    // The amount paid: the exact sum of the bills.
    Money amount() const;
};

inline const QString kConfirmTitle = QStringLiteral("确认");
inline const QString kRefusedTitle = QStringLiteral("提示");
inline const QString kPostedTitle = QStringLiteral("成功");
inline const QString kFailedTitle = QStringLiteral("错误");
inline const QString kFailed = QStringLiteral("结账操作出现如下错误：");
inline const QString kNoRight = QStringLiteral("您没有“前台收银(01)”权限，不能结签单款！");
inline const QString kNotOnDuty = QStringLiteral("只有本前台的当班服务员才能收取签单款！");
inline const QString kLedgerFailed = QStringLiteral("写入挂帐明细出错!");

// "单位：〖A〗此次将结清未结款￥350.5元\n上述数据是否正确，如果正确是否继续？"
QString confirmText(const Payment &payment);
// "结账处理完成，增加营业款￥350.5元"
QString postedText(Money amount);
// The label of a bill whose update failed or changed no row.
QString billFailedText(qint64 number);

// Why the logged-in operator may not post (the payment becomes takings of this terminal's
// shift): right 1 and the shift of this PC's terminal; empty when he may.
QString refusal();

// Steps. Each statement runs whatever the others gave (the collecting Operation records every
// failure); `at` is the operation's business time.
// The unit's credit line "收款" (credit_ledger::write: refused in a month closed meanwhile).
bool creditUnit(Operation &op, const QString &unit, Money amount, const QDateTime &at);
// Marks the payment's bills paid in one statement, each only while it is open and charged to the
// unit; every bill it did not change fails with its own label (billFailedText).
bool settleBills(Operation &op, const Payment &payment, const QDateTime &at);
// The whole posting: the ledger line, every bill, the takings movement.
bool book(Operation &op, const Payment &payment, const QDateTime &at);

struct Outcome {
    enum class Kind { Refused, Failed, Posted };
    Kind kind = Kind::Refused;
    QString title;
    QString text;
};

// Checks the operator, then books the payment in one transaction on `t` at the server's time
// read inside it, committed only when no statement failed; a failure rolls everything back and lists every failed statement, one
// per line, under kFailed. Nothing is shown.
Outcome post(Transaction &t, const Payment &payment);

} // namespace sign_bill_payment
