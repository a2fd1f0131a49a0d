#pragma once

#include "platform/dw_definition.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class Transaction;

namespace dw {
class DataStore;
}

// The future room-status grid: for each lettable room and each of 30 days from a start date,
// whether a current stay ("Z"), else a reservation ("Y"), else nothing ("K") covers the day.
// The rooms, their stays and their reservations are read once each and the days filled here.
namespace wlft {

inline constexpr int kDays = 30;
inline constexpr QChar kFree = u'K';
inline constexpr QChar kOccupied = u'Z';
inline constexpr QChar kReserved = u'Y';

// A current stay: its nights are `firstNight` and the `nights - 1` dates after it (a stay priced
// by the hour: the dates its planned hours touch).
struct Stay {
    QDate firstNight;
    int nights = 0;
};

// A reservation covers every date from arrival to departure, both included.
struct Reservation {
    QDate arrival;
    QDate departure;
};

// One room as the grid reads it: every stay row (a shared room has several) and reservation.
struct Room {
    QString name;
    QVector<Stay> stays;
    QVector<Reservation> reservations;
};

struct Rooms {
    QList<Room> rooms;  // in room-name order
    QString failure;    // why the read failed; empty when it did not
};

// The picker's "yyyy-mm-dd" as a date; none for "[NONE]" or anything else that is no date.
std::optional<QDate> startDate(const QString &pickerText);

// The heading of a day column: the day of the month without leading zero.
QString dayHeading(const QDate &day);

// The 30 cell codes of a room from `start`: occupied beats reserved beats free.
QString cells(const Room &room, const QDate &start);

// Every room but those out of order or kept for house use, with the stays and the reservations
// that can touch the 30 days from `start`.
Rooms readRooms(Transaction &t, const QDate &start);

// The grid's layout: `fh` the room, `d1` .. `d30` the days (headings "房间号", "D1" .. "D30").
const dw::Definition &d_wlft();
QString dayColumn(int day);  // 1 -> "d1"

// Replaces the grid's rows by the rooms and rewrites the day headings for `start`.
void fill(dw::DataStore &grid, const QList<Room> &rooms, const QDate &start);

} // namespace wlft
