// The hot operations, each timed against its least SQL (bare_sql.h: the reads it must make and
// the writes it must leave, by hand, set-based where the rows allow, prepared once, in one
// transaction) on a hotel already built, interleaved round by round; the single benchmarks and
// the suite's runner (run_all.cpp) share them. Rooms and guests follow bench_hotel.h: guest i stays
// in room i. The operator is logged in as kClerk at kDesk, whose shift row (u_zbyb) the hotel holds.
#pragma once

#include "bare_sql.h"
#include "bench_support.h"
#include "platform/money.h"
#include "platform/transaction.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace cases {

inline const QString kClerk = QStringLiteral("张三");
inline const QString kDesk = QStringLiteral("总台1");

struct Result {
    bench::Medians medians;   // the operation against its least SQL
    int statements = 0;       // the operation's statements, counted on a run outside the timing; 0: not counted
    int leastStatements = 0;  // its least SQL's
    bool allDone = true;      // false when a run of the operation or of its bare SQL did not complete
    bool sameWrites = true;   // false when the least SQL left other rows than the operation
    QString otherWrites;      // then the first rows that differ, each side's
};

// The statements `run` sends on `t` (every one, those before the operation's own transaction
// included; begin, commit and savepoints not).
int countStatements(Transaction &t, const std::function<void()> &run);

// The server's clock, to the second as the program's times are, before a run of a side began and
// after it ended: a time the run wrote as its moment lies between them.
struct Run {
    QDateTime from;
    QDateTime to;
    // "<time> BETWEEN ? AND ?" for a column the rows written hold, and its values (span()): 1
    // where the time is the run's.
    static QString holds(const QString &time) { return time + QStringLiteral(" BETWEEN ? AND ?"); }
    QVariantList span() const;
};

// An operation and its least SQL. Each run gives true when it completed.
struct Sides {
    std::function<void()> restore;                   // the state put back before each run, outside the timing; may be empty
    std::function<bool()> program;                   // the operation as the window runs it
    std::function<bool(bench::BareSql &)> least;     // its least SQL
    // The rows the last run (`run`) left in the tables it writes, one text each, keys of its own
    // left out and its times as whether they are the run's: after the warm-up the least SQL's must
    // be the program's.
    std::function<QStringList(const Run &run)> written;
};

// Both sides, each on the state `restore` puts back: once each to warm up (the operation's
// statements counted, the rows each leaves compared), then `rounds` times interleaved. The ratio
// is the median of each round's operation ÷ least SQL.
Result againstLeastSql(Transaction &t, int rounds, const Sides &sides);

// The rows of a read, sorted, each as its values' texts joined by '|' (for Sides::written).
QStringList rowTexts(Transaction &t, const QString &sql, const QVariantList &binds = {});

// The points a member's card earns for `amount` by the points rule read (xy_hysz_hyzc.jfjf: the
// amount in yuan a point takes), by hand: the whole number of times the rule's amount goes into
// it; none for a rule that is unset, not a number or not above 0.
qint64 pointsEarned(const Money &amount, const QVariant &rule);

// The lines of a case: "<backend>: <what> <ms> ms, least SQL <ms> ms, ratio <r>, rounds
// <lowest>-<highest>", then its figures (reportFigures).
void report(const QString &backend, const QString &what, const Result &result);
// Its statements, program/least SQL (bench::reportStatements), and its failures said
// (bench::sayFailure): a run that did not complete, the least SQL that left other rows.
void reportFigures(const QString &backend, const QString &what, const Result &result);

// Check-in of a new guest into three of `vacantRooms` (规格1 in the basket) with a cash deposit
// of 900; it uses checkInRooms(rounds) of them, in order.
int checkInRooms(int rounds);
Result checkIn(Transaction &t, int rounds, const QList<int> &vacantRooms);
// The least SQL of completing the check-in of `guest` with the rooms of his basket and a cash
// deposit taken at kDesk by kClerk; false when it did not complete (a room no longer lettable).
bool leastCheckIn(bench::BareSql &sql, const QString &guest, const Money &deposit);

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
