#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QString>

class FailureReporter;
class Operation;
class Transaction;

// Booking a meeting room for a span of time with a deposit: the booking row (jd_hysydb) and the
// deposit taken into the shift's cash, in one operation. The room's state is left alone.
namespace room_booking {

inline const QString kBookedText = QStringLiteral("会议室预定成功!");
inline const QString kSpanTakenText = QStringLiteral("该会议室该时间段已有预定!");
inline const QString kEndBeforeStartText = QStringLiteral("会议结束时间不能早于开始时间!");

// The room's capacity (jd_hysb.rnrs) as text; empty when there is no such room or the read failed.
QString capacityText(Transaction &t, const QString &room);

// A typed text as a column stores it: an empty text is "", never null.
inline QString stored(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// A span of the room for a booking or a rental: refused under "提示" when it ends before it
// starts or meets a booking of the room; before the check the room is locked, so that two PCs
// checking one room take turns.
bool spanFree(Operation &op, const QString &room, const QDateTime &start, const QDateTime &end);

struct Booking {
    QString room;      // hysmc
    QString customer;  // khmc, also the journal's 姓名
    QString booker;    // ydr
    QString phone;     // lxdh
    QDateTime start;   // ksrq
    QDateTime end;     // jcrq
    Money deposit;     // yj
    QString note;      // bz
};

// The step: the span checked, the booking written, its deposit into the journal and qyf (0
// included). A failed booking row shows "错误" with the database's text before the rollback; the
// journal's and the shift's roll back, then "出错".
bool book(Operation &op, const Booking &booking);

// The action: the step in an operation of its own, committed. True once committed.
bool bookRoom(const Booking &booking, FailureReporter *reporter = nullptr);

} // namespace room_booking
