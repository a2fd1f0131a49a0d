#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QString>
#include <optional>

class FailureReporter;
class Operation;
class Transaction;

// Settling a meeting room's rental: its one open rental (jd_hysjzb state "0") is closed with the
// end of the meeting and the final amount, the room is free again, and the deposit the rental
// holds goes back while the whole amount is taken, in the cash journal and this terminal's shift.
namespace room_settlement {

inline const QString kNoOpenRentalText = QStringLiteral("该会议室没有未结算的租用!");
inline const QString kSeveralOpenRentalsText = QStringLiteral("该会议室有多个未结算的租用,不能结算!");
inline const QString kSettledText = QStringLiteral("会议室结算成功!");

// The room's open rental as the window shows it at opening.
struct OpenRental {
    QString customer;  // khmc
    QString renter;    // zyr
    QString phone;     // lxdh
    QString idKind;    // zjmc
    QString idNumber;  // zjhm
    QDateTime start;   // ksrq
    Money deposit;     // yj
    Money amount;      // je
};

struct Shown {
    QString capacity;                   // jd_hysb.rnrs as text; empty when the room is not found
    std::optional<OpenRental> rental;   // none unless the room has exactly one open rental
};

// What the window shows of the room; a failed read shows nothing and says nothing.
Shown read(Transaction &t, const QString &room);

struct Settlement {
    QString room;
    QDateTime end;  // jd_hysjzb.jcrq
    Money amount;   // je, the takings
    QDateTime at;   // the journal's 发生时间
};

// The step: reads the room's open rental, closes exactly it, frees the room and books the
// deposit read here going back and the amount taken. Refused (nothing written) unless the room
// has exactly one open rental.
bool settle(Operation &op, const Settlement &settlement);

// The action: the step in an operation of its own, committed; true once committed. A failure
// goes to `reporter` (an information box by default): a refusal, the rental's or the room's
// under "错误" while the transaction is still open, then it is rolled back; the journal's, the
// shift's and the commit's rolled back first, then under "出错".
bool settleRoom(const Settlement &settlement, FailureReporter *reporter = nullptr);

} // namespace room_settlement
