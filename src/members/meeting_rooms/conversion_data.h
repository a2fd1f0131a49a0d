#pragma once

#include "members/meeting_rooms/rental_data.h"
#include "platform/money.h"

#include <QList>
#include <QString>
#include <optional>

class FailureReporter;
class Operation;
class Transaction;

// Turning a booking into a rental of the window's room: the room taken, the booking deleted, the
// rental written with the booked deposit read from the booking plus the extra deposit paid now,
// and only the extra deposit into the journal and qyf (the booked one was taken at booking).
namespace room_conversion {

inline const QString kConvertedText = QStringLiteral("会议室预定转租用成功!");
inline const QString kBookingGoneText = QStringLiteral("该预定已不存在,可能已在其他电脑转为租用!");

// A booking as the window's tree lists it: the booker as the label, the id as the data.
struct Listed {
    qint64 id = 0;   // jd_hysydb.u_id
    QString booker;  // ydr
};
// Every room's bookings; none when the read failed.
QList<Listed> bookings(Transaction &t);

// What a double-click copies into the form.
struct Booked {
    QString customer;  // khmc
    QString booker;    // ydr
    QString phone;     // lxdh
    QString note;      // bz
    Money deposit;     // yj
};
// The booking of `id`; none when there is none (or the read failed).
std::optional<Booked> booking(Transaction &t, qint64 id);

struct Conversion {
    qint64 bookingId = 0;         // 0: no booking chosen, none deleted
    room_rental::Rental rental;   // its deposit is ignored: booked + extra
    Money extraDeposit;           // paid now
};

// The step. Refused (kBookingGoneText) when the chosen booking is no longer there; the room's
// guard refuses a room that is not free or already rented. Meeting-room failures show "错误"
// before the rollback, the journal's and the shift's roll back, then "出错".
bool convert(Operation &op, const Conversion &conversion);

// The action: the step in an operation of its own, committed. True once committed.
bool convertBooking(const Conversion &conversion, FailureReporter *reporter = nullptr);

} // namespace room_conversion
