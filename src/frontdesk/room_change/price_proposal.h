#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QString>
#include <optional>

class Transaction;

namespace room_change {

struct StayToMove;

// The terms the price dialog (w_trans_replace22) proposes for a change of room type, and what it
// hands back: the planned days in the new room, its beds, the booked price for those days and the
// fee the stay ran up in the old room. Exact in cents; the days are at least 1.
struct Proposal {
    int days = 1;      // em_1: 预住天数 in the new room
    int beds = 0;      // em_cws: 床位数 of the new room (the whole room is taken)
    Money price;       // em_2: 预定价格, the whole planned stay in the new room
    Money fee;         // em_3: the old room's fee so far
    Money dailyPrice;  // the new room type's price a day for the guest's stay type (0 when none)
    QDateTime at;      // the time proposed for (propose()'s `now`); the change checks the terms
                       // against the proposal for this time; invalid: the change's own time

    // The booked price the dialog shows for `days` (em_1 changed): the daily price × days.
    Money priceFor(int forDays) const { return dailyPrice * forDays; }
};

// The proposal for moving `stay` to `newRoom` at `now` (the server time of the change):
// - the daily price: the price column of the guest's stay type (settings rows 3..10, 价格一 ..
//   价格八) for the new room's type, or for a contract stay (协议入住) the bzj of the guest's
//   unit on that day; 0 when there is none;
// - at = `now`; days 1, price = the daily price, beds = the new room's 床位数 (0 when the room is unknown);
// - fee = the old stay's booked price ÷ its planned days (at least 1) × the calendar days from
//   its check-in date to `now`'s date (0 on the day of check-in), to the cent, half away from 0.
// None when a read failed (t.sqlcode -1).
std::optional<Proposal> propose(Transaction &t, const StayToMove &stay, const QString &newRoom, const QDateTime &now);
// The same for a new room whose type (trimmed) and beds were read already.
std::optional<Proposal> proposeFor(Transaction &t, const StayToMove &stay, const QString &roomType, int beds, const QDateTime &now);

// The calendar days the stay has been in its room at `now` (0 on the day of check-in, never below 0).
int daysSoFar(const QDateTime &checkIn, const QDateTime &now);

} // namespace room_change
