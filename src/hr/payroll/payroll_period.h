#pragma once

#include <QString>
#include <optional>

class Operation;
class Transaction;

// The current payroll period: year and month as the texts u_rscsh holds, the month 1 to 12
// without a leading zero.
namespace payroll {

struct Period {
    QString year;
    QString month;
    bool operator==(const Period &) const = default;
};

// The period before: month 1 gives the year less one and "12", any other month the year text as
// it stands and the month less one. A text that is no number counts as 0.
Period previous(const Period &period);
// The period after: month 12 gives the year plus one and "1", any other month the year text as
// it stands and the month plus one.
Period next(const Period &period);

// The stored period; nothing when u_rscsh holds no row, more than one, or cannot be read.
std::optional<Period> readPeriod(Transaction &t);
// Step: makes `period` the stored one, inserting the row when the table holds none.
bool writePeriod(Operation &op, const Period &period);

} // namespace payroll
