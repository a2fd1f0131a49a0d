#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QString>

class FailureReporter;
class Operation;

// Renting a meeting room: an open rental (jd_hysjzb state "0") of the room, the room "占用", and
// the deposit taken into the shift's cash, in one operation.
namespace room_rental {

inline const QString kRentedText = QStringLiteral("会议室租用成功!");

// An open rental as the rental and the conversion write it.
struct Rental {
    QString room;      // hysmc
    QString customer;  // khmc, also the journal's 姓名
    QString renter;    // zyr
    QString phone;     // lxdh
    QString idKind;    // zjmc
    QString idNumber;  // zjhm
    QDateTime start;   // ksrq
    QDateTime end;     // jcrq, the planned end
    Money deposit;     // yj, the whole deposit the rental holds
    Money amount;      // je
    QString note;      // bz
};

// Writes the open rental, named after the logged-in operator (zyczy). Its failure shows "错误"
// with the database's text before the rollback.
bool writeRental(Operation &op, const Rental &rental);

// The step: the span checked against the room's bookings, the room taken (only from "空闲",
// without an open rental), the rental written and its deposit into the journal and qyf (0
// included); the journal's and the shift's failures roll back, then "出错".
bool rent(Operation &op, const Rental &rental);

// The action: the step in an operation of its own, committed. True once committed.
bool rentRoom(const Rental &rental, FailureReporter *reporter = nullptr);

} // namespace room_rental
