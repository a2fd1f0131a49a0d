#pragma once

#include "hotel/cash_journal.h"
#include "platform/money.h"

#include <QDateTime>
#include <QString>
#include <optional>

class Operation;

// A deposit added to a guest's stay in a room while the guest is in house (an extension, a
// deposit paid in later): the stay row's and the account's 预付款 grow by it, and the money is
// booked as cash_journal::bookDeposit books it (jd_yjb "补加押金"; in cash the movement journal
// and the shift's qyf of this PC's terminal, by bank card a jd_yhjz "押金" row).
//
// A step: it writes through the Operation, fails it with the given texts and the database's
// text, and never commits nor shows anything.
namespace deposit_top_up {

inline const QString kNote = QStringLiteral("补加押金");  // jd_yjb.sm

// How the account takes the deposit.
enum class Account {
    // An added deposit: 预付款 of the account of the number and name.
    TopUp,
    // A deposit taken at the desk (交纳押金): creditAccount; it runs also for an amount of 0, so
    // that an account that has left refuses the deposit.
    Taken,
};

// Deposits go to this PC's shift: only the operator on duty there takes one.
inline const QString kNotOnDuty = QStringLiteral("只有本前台的当班服务员才能收取押金！");

struct TopUp {
    QString guest;  // 客人编号
    QString name;   // 姓名, as the account holds it
    QString room;   // 房间名称 of the stay
    Money amount;
    cash_journal::PaidBy paidBy = cash_journal::PaidBy::Cash;
    QDateTime at;   // invalid: the server clock's now
    QString note = kNote;  // jd_yjb.sm
    Account account = Account::TopUp;
    // The caller's own update of the stay row added the amount to its 预付款 already (in the
    // same statement that changed the stay): D1 is left out.
    bool stayCredited = false;
};

struct FailTexts {
    QString stay = QStringLiteral("写入客房客人入住表出错!");  // also when the stay is gone
    QString guest = QStringLiteral("写入 \"user information\" 出错!");  // also when the account is gone
    cash_journal::FailTexts journal;
};

// The account of a deposit taken at the desk (Account::Taken; also the check-ins' deposit): 预付款
// and csyfk grow by `amount` and the guest is in house again (离开 0), for an account of the
// number that has not left (离开 1). A statement that fails reports `failText` and the
// database's text; an unknown or departed guest changes no row and fails with `missingText`.
// The account's 预付款 after it; none when it failed.
std::optional<Money> creditAccount(Operation &op, const QString &guest, Money amount, const QString &failText,
                                   const QString &missingText);

// D1 the stay rows of the guest and room (unless stayCredited), D2 the account (each must change
// a row; the order deposit_refund keeps too, so that two PCs never wait for each other), then the
// booking. An amount that is not above 0 writes nothing (Account::Taken: an amount of 0 runs D2
// alone). An operator who is not on duty (session::onDuty) fails the operation with kNotOnDuty
// before any write.
bool book(Operation &op, const TopUp &topUp, const FailTexts &texts = {});

} // namespace deposit_top_up
