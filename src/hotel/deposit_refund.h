#pragma once

#include "hotel/cash_journal.h"
#include "platform/money.h"

#include <QDateTime>
#include <QString>

class Operation;

// A deposit paid back to a guest in house: the account's and the stay row's 预付款 fall by it, the
// deposit journal gets a "退返押金" row (cash_journal::kDepositBackNote) of −amount, and the money
// goes back the way it came: cash, as far as the guest's cash deposit reaches, leaves the shift of
// this PC's terminal (cash_journal::Movement::depositOut), the rest goes back on his card
// (cash_journal::cardDepositBack).
//
// Neither balance may fall below 0: each update is guarded in its statement (预付款 >= amount), so
// two PCs paying back the same deposit at once cannot overdraw it.
//
// A step: it writes through the Operation, fails it with the given texts and never commits nor
// shows anything.
namespace deposit_refund {

inline const QString kMoreThanHeld = QStringLiteral("退押金额不能大于已有押金额!");

struct Refund {
    QString guest;  // 客人编号
    QString name;   // 姓名, for the journals ('' when empty)
    QString room;   // 房间名称 of the stay the amount comes from
    Money amount;
    QDateTime at;   // invalid: the server clock's now
};

struct FailTexts {
    QString guest = QStringLiteral("写入 \"user information\" 出错!");  // also when the guest has left
    QString stay = QStringLiteral("写入客房客人入住表出错!");             // also when the stay is gone
    QString moreThanHeld = kMoreThanHeld;  // a balance holds less than the amount
    cash_journal::FailTexts journal;
};

// The stay row of the guest and room, then the account of the number that has not left
// (离开 <> 1) (the order deposit_top_up uses), then the journals; an empty name is written ''. An amount that is not above 0 writes nothing. An operator who is not on
// duty (session::onDuty) fails with deposit_top_up::kNotOnDuty before any write.
bool book(Operation &op, const Refund &refund, const FailTexts &texts = {});

} // namespace deposit_refund
