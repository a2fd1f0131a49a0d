// The hot operations, each timed against its bare SQL (the same reads and writes through the
// driver alone, prepared, in one transaction) on a hotel already built, interleaved round by
// round; the single benchmarks and the suite's runner (run_all.cpp) share them. Rooms and guests
// follow bench_hotel.h: guest i stays in room i. The operator is logged in as kClerk at kDesk,
// whose shift row (u_zbyb) the hotel holds.
#pragma once

#include "bench_support.h"
#include "platform/transaction.h"

#include <QList>
#include <QString>

namespace cases {

inline const QString kClerk = QStringLiteral("张三");
inline const QString kDesk = QStringLiteral("总台1");

struct Result {
    bench::Medians medians;
    bool allDone = true;  // false when a run of the operation or of its bare SQL did not complete
    double replayMs = 0;      // its statements replayed through the driver alone; 0 when not kept
    int statements = 0;       // the statements of one operation; 0 when not counted
    int leastStatements = 0;  // and of its least SQL
};

// Check-in of a new guest into three of `vacantRooms` (规格1 in the basket) with a cash deposit
// of 900; it uses checkInRooms(rounds) of them, in order.
int checkInRooms(int rounds);
Result checkIn(Transaction &t, int rounds, const QList<int> &vacantRooms);

// A telephone charge posted to the open ledger row of the guest in each of `inHouse` in turn,
// by the key the posting window looked up.
Result chargePosting(Transaction &t, int rounds, const QList<int> &inHouse);

// 客人续住 (one more day, a cash deposit of 100) and 异价续房 (two days at a new price), by an
// operator without the room-price right; each uses extendStays(rounds) of the stays of `letRooms`,
// in order, and none of them twice. The hotel holds the rooms' reservations.
int extendStays(int rounds);
// The reservations: kReservations of the rooms in turn, from 40 days after the later of today and
// bench_hotel::kNow on (clear of every day an extension adds). Not committed.
constexpr int kReservations = 20000;
bool addReservations(Transaction &t);
Result extend(Transaction &t, int rounds, QList<int> &letRooms);
Result extendAtNewPrice(Transaction &t, int rounds, QList<int> &letRooms);

// A room change of the guest in let room i to vacant room i + 4, of another type, by an operator
// without the room-price right; it takes roomChanges(rounds) of `letRooms` from the front. The
// guests are 标准入住 and have an open ledger row, detail lines and a deposit row in the room.
int roomChanges(int rounds);
// What the room change needs of the guests of `letRooms` besides their open ledger rows: 标准入住,
// a telephone and a sundry line and a deposit row each. Not committed.
bool addRoomChangeRows(Transaction &t, const QList<int> &letRooms);
Result roomChange(Transaction &t, int rounds, QList<int> &letRooms);
// A cash deposit taken at the desk for the guest of each of `letRooms`, taking them from the front.
Result depositTaken(Transaction &t, int rounds, QList<int> &letRooms);

// The check-out commit of the leaving guest (bench_leaving_guest.h): three rooms, 50 sundry
// lines, a member and a one-card booking; his stays put back between runs, outside the timing.
Result checkOut(Transaction &t, int rounds);

// His cash settlement after his check-out (checked out here first), the bill put back unsettled
// between runs, outside the timing.
Result settlement(Transaction &t, int rounds);
// The load of his bill (checked out here first) against the reads it needs.
bench::Timing billLoad(Transaction &t, int rounds, bool &ok);

} // namespace cases
