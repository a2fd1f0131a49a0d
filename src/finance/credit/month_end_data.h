#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

class Operation;

// Closing an accounting month of the credit ledger.
namespace month_end {

struct Closed {
    QString next;   // the month that is now current
    int units = 0;  // the unit rows closed
};

// Why `month` cannot be closed at `now` (the server's time), read in the operation; empty when
// it can: it must be the current month, be over, and its next month must hold no rows yet.
QString refusal(Operation &op, const QString &month, const QDateTime &now);

// Step: closes `month` at `now`: refused as refusal() says (the operation fails with that text,
// nothing written); else every unit row of the month gets the sums of its lines booked in
// [1st 00:00, next 1st 00:00) and its closing balance (ledger::closingBalance), the unit's row of
// the next month is made with that closing balance as its opening one, and the next month
// becomes current. Every statement tested; the caller commits.
std::optional<Closed> close(Operation &op, const QString &month, const QDateTime &now);

} // namespace month_end
