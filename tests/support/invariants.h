#pragma once

#include "platform/row.h"
#include "platform/transaction.h"

#include <QList>
#include <QString>

// The books that must balance after every front-desk operation, checked by queries over the whole
// database: room states against their stays, deposits against their journals, settled bills
// against their payments, room-fee totals against their postings, and each terminal's cash
// account (u_zbyb) against its journals replayed from the start: movements, transfers (hand-overs
// and takings corrections among them) and write-offs; and the one-card accounts against their
// journal (czje and cs its sums), the bills it names and each one-card bill's journal row, and
// the guests settled by stored-value card against the card payments journalled for them, and no
// card debit without its settled bill or its reversal, no kept one-card bill without its bill. The
// back office's books too: one night's room fee a stay and day, the credit ledger's lines against
// the sign bills signed and paid, the stock on hand against its documents, the payroll sheets'
// totals, and no card balance, card uses or points below 0.
//
//     const auto violations = invariants::check(database.sqlca());
//     QVERIFY2(violations.isEmpty(), qPrintable(invariants::describe(violations)));
namespace invariants {

struct Violation {
    QString rule;      // what should hold, in words
    QList<Row> rows;   // the rows that break it
};

// Runs every invariant query on `t` (which must have no open operation) and returns each broken
// rule with its rows; empty when the books balance. A query that fails is a violation itself.
QList<Violation> check(Transaction &t);
// The same with the member accounts on a connection of their own (chain mode): the card accounts
// and their journal are checked on `members`, the bills the journal names on `t`.
QList<Violation> check(Transaction &t, Transaction &members);

// The violations as text, a rule and its rows a block, for a test's failure message.
QString describe(const QList<Violation> &violations);

} // namespace invariants

#define REQUIRE_BOOKS_BALANCE(transaction)                                                    \
    do {                                                                                      \
        const auto violations_ = invariants::check(transaction);                              \
        QVERIFY2(violations_.isEmpty(), qPrintable(invariants::describe(violations_)));       \
    } while (false)
