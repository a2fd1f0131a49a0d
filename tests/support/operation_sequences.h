#pragma once

#include "invariants.h"

#include <QList>
#include <QString>

// Random front-desk days, reproducible from a seed: a small hotel with two or three terminals,
// each with its own operator on duty, and a sequence of operations (check-in, charge posting,
// extension, room change, deposit, refund, transfer, merge, split, check-out, settlement,
// interim settlement, run-away write-off, cancelled check-in, rooms released after cleaning) run through the same action functions the
// windows call, with the session of the terminal that acts. Inputs are mostly what the windows
// offer, sometimes what they should refuse (an amount above the deposit, a guest who has left,
// an operator not on duty, a room taken). After every operation the books must balance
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
    QList<invariants::Violation> violations;  // after the last step; empty when the books balance
    QString problem;    // the hotel could not be set up, or a step could not run
    bool ok() const { return violations.isEmpty() && problem.isEmpty(); }
    // The seed, every step and what broke, for a failure message.
    QString report() const;
};

// Builds the hotel in db::sqlca()'s empty database (fresh from the schema) and runs `steps`
// operations drawn from `seed`. Message boxes are recorded and answered, never shown; the server
// clock is replaced while it runs. Leaves the session and globals reset.
Result run(quint64 seed, int steps);

} // namespace sequences
