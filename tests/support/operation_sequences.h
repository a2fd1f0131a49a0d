#pragma once

#include "invariants.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QString>
#include <functional>

// Random front-desk days, reproducible from a seed: a small hotel with two or three terminals,
// each with its own operator on duty, and a sequence of operations (check-in, charge posting,
// extension, room change, deposit, refund, transfer, merge, split, check-out, settlement,
// interim settlement, run-away write-off, cancelled check-in, rooms released after cleaning,
// the shift handed over, takings dropped, money handed up to finance and down from it, a
// write-off entered, the night's room fees posted under the hotel's billing rule, a takings
// figure corrected, a credit unit paying its guests' sign bills, the credit ledger's month
// closed, a salesperson's commission posted) run through the same action functions the windows call, with the session of
// the terminal that acts. Inputs are mostly what the windows offer, sometimes what they should
// refuse (an amount above the deposit or above what is in hand, a guest who has left, an
// operator not on duty, a room taken, a wrong password). A hand-over ends the program; the
// receiving operator then logs in. After every operation the books must balance
// (invariants::check); the first violation ends the sequence.
//
//     TestDatabase database;                  // connects db::sqlca()
//     const auto result = sequences::run(seed, 40);
//     QVERIFY2(result.ok(), qPrintable(result.report()));
namespace sequences {

struct Step {
    int number = 0;      // from 1
    QString terminal;    // who acted: terminal and operator
    QString operation;   // what and with which inputs
    QString outcome;     // what the action answered
    QString line() const;
};

struct Result {
    quint64 seed = 0;
    QList<Step> steps;  // every step run, the one that broke the books last
    QStringList swept;  // the steps run under faults::sweep, with their statements
    QList<invariants::Violation> violations;  // after the last step; empty when the books balance
    QString problem;    // the hotel could not be set up, or a step could not run
    bool ok() const { return violations.isEmpty() && problem.isEmpty(); }
    // The seed, every step and what broke, for a failure message.
    QString report() const;
};

// Which operations run under faults::sweep before they run for good: with AtShiftTransfers, every
// hand-over, cash drop, hand-up and hand-down whose inputs should commit runs once with its commit
// failing and once with each of its statements failing, from the state the day has reached; each
// failed run must leave the database as it was and tell the operator (the failure, the program
// not ended and the login unchanged, unless the rights of the receiving operator could not be
// read), and the sequence then goes on after the clean run.
// With AtNightAudit the same for the night audit's and finance's operations: the night's fees
// posted and cancelled, the prepayment and room-charge corrections, the takings correction, a
// write-off saved and the housekeeping's room changes.
// With AtCreditAccounts the same for the credit accounts: a credit unit's payment of its sign
// bills, the accounting month closed and a salesperson's commission posted.
// With AtBackOffice the same for the back office's windows and the one-card accounts: meeting
// rooms booked, rented, converted from a booking and settled, VIP points redeemed, goods received,
// issued, moved, counted and sold through the sundry fee, the payroll saved and its month closed,
// cards issued, topped up, deleted and paid from at charge entry (with BackOffice and Cards On).
enum class Faults { None, AtShiftTransfers, AtNightAudit, AtCreditAccounts, AtBackOffice };

// With On, the days also issue one-card accounts (discount, stored-value and count cards, now
// and then under a number taken), register guests with a stored-value card who then pay from it
// at settlement, sell at the front desk's cash point paid by stored-value card (charge entry),
// and delete cards (now and then with a figure the card no longer holds).
enum class Cards { Off, On };

// With On, the days run on the hotel's clock: at each change of shift (08:00, 20:00) each
// terminal's shift is handed over before the terminal does anything else, and each night after
// 02:00 the night's room fees are posted before anything else is done. The back office's own
// windows join the days: meeting rooms booked, rented (or a booking turned into a rental) and settled, VIP points redeemed, goods
// received, returned, issued, moved between warehouses, counted and sold to guests through the
// front desk's sundry fee, the month's payroll entered and the payroll month closed.
enum class BackOffice { Off, On };

// Called with a day of the hotel's clock once the day is over, before anything of the next day
// is done (and with the last day after the last step): the database then holds that day's end.
using DayEnded = std::function<void(const QDate &day)>;

// Builds the hotel in db::sqlca()'s empty database (fresh from the schema) and runs `steps`
// operations drawn from `seed`. Message boxes are recorded and answered, never shown; the server
// and PC clocks and the program's ending are replaced while it runs. Leaves the session and
// globals reset.
Result run(quint64 seed, int steps, Faults faults = Faults::None, Cards cards = Cards::Off,
           BackOffice backOffice = BackOffice::Off, const DayEnded &dayEnded = {});

} // namespace sequences
