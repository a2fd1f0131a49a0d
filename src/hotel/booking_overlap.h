#pragma once

#include <QDate>
#include <QString>

class Transaction;

// Whether a room is reserved (u_kfydb) on a day of a planned stay. Check-in, group check-in and
// their English copies ask it before a room goes into the basket; reservations before a room
// is promised.
namespace booking_overlap {

// The refusal of a reserved room.
inline const QString kReservedTitle = QStringLiteral("提示");
inline const QString kReserved = QStringLiteral("该房间该日期段已有预定!");

enum class Overlap {
    None,      // no reservation of the room shares a day with the period
    Reserved,  // one does
    Unknown,   // the reservations could not be read (t.sqlerrtext says why): refuse as if reserved
};

// The reservations of `room` (every guest's) against the days `first`..`last`, both included.
// A reservation takes the days from its arrival (ksrq) to its departure (jcrq), both included,
// whatever the times of day; one with a missing date, or departing before it arrives, takes
// none. A period whose last day lies before its first takes none either. One read on `t`, so
// rows its open operation has written count too.
Overlap reservedDuring(Transaction &t, const QString &room, const QDate &first, const QDate &last);

// The same for a stay of `plannedDays` days from `arrival`: the days arrival .. arrival + days − 1,
// at least the arrival day (a stay is priced for one day at least).
Overlap reservedForStay(Transaction &t, const QString &room, const QDate &arrival, int plannedDays);

} // namespace booking_overlap
