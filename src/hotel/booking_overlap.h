#pragma once

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class Transaction;

// Whether a room is reserved (u_kfydb) on a day of a planned stay. Check-in, group check-in and
// their English copies ask it before a room goes into the basket; reservations before a room
// is promised, counting the room's current stays as well.
namespace booking_overlap {

// The refusal of a reserved room.
inline const QString kReservedTitle = QStringLiteral("提示");
inline const QString kReserved = QStringLiteral("该房间该日期段已有预定!");

enum class Overlap {
    None,      // nothing counted takes a day of the period
    Reserved,  // a reservation (or, when counted, a current stay) of the room takes one
    Unknown,   // the rows could not be read (t.sqlerrtext says why): refuse as if reserved
};

// What takes a room's days besides its reservations.
enum class Counting {
    Reservations,          // the reservations alone (a check-in puts its guest in beside the stays)
    ReservationsAndStays,  // also every current stay of the room (客房客人入住表)
};

// The reservations of `room` (every guest's) against the days `first`..`last`, both included.
// A reservation takes the days from its arrival (ksrq) to its departure (jcrq), both included,
// whatever the times of day; one with a missing date, or departing before it arrives, takes
// none. Counting stays, each stay row of the room takes the days from the date of its 入住时间
// to that date + 预住天数 − 1 (the day it is due to leave is free); a stay priced by the hour
// (记价方式 not '1': 预住天数 holds hours) takes its check-in day alone; 0 or no planned days or
// hours take none. A period whose last day lies before its first takes none either. One read on
// `t`, so rows its open operation has written count too.
Overlap reservedDuring(Transaction &t, const QString &room, const QDate &first, const QDate &last,
                       Counting counting = Counting::Reservations);

// The same for a stay of `plannedDays` days from `arrival`: the days arrival .. arrival + days − 1,
// at least the arrival day (a stay is priced for one day at least).
Overlap reservedForStay(Transaction &t, const QString &room, const QDate &arrival, int plannedDays);

// The days a basket row is checked for, from `today`, with its planned days as typed (also when
// they count hours): a check-in checks today .. today + days − 1, none for fewer than one day; a
// group check-in counts the day of departure too, today .. today + days.
enum class Departure { Free, Counted };
std::pair<QDate, QDate> basketRowDays(const QDate &today, int days, Departure departure);
Overlap reservedForBasketRow(Transaction &t, const QString &room, const QDate &today, int days, Departure departure);

// The rooms among `rooms` that reservedForBasketRow finds reserved, in one read (by their names
// trimmed); none when the rows could not be read (t.sqlerrtext says why).
std::optional<QSet<QString>> reservedAmongForBasketRow(Transaction &t, const QStringList &rooms, const QDate &today,
                                                       int days, Departure departure);

} // namespace booking_overlap
