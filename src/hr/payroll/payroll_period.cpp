#include "hr/payroll/payroll_period.h"

#include "platform/operation.h"
#include "platform/transaction.h"

namespace payroll {

Period previous(const Period &period)
{
    const int month = period.month.toInt();
    if (month == 1)
        return {QString::number(period.year.toInt() - 1), QStringLiteral("12")};
    return {period.year, QString::number(month - 1)};
}

Period next(const Period &period)
{
    const int month = period.month.toInt();
    if (month == 12)
        return {QString::number(period.year.toInt() + 1), QStringLiteral("1")};
    return {period.year, QString::number(month + 1)};
}

std::optional<Period> readPeriod(Transaction &t)
{
    // Two rows are no period: the select of one row fails on them.
    const auto row = t.selectOne(QStringLiteral("SELECT nd, yf FROM u_rscsh"));
    if (!row || t.sqlcode != 0)
        return std::nullopt;
    return Period{row->value(0).toString(), row->value(1).toString()};
}

bool writePeriod(Operation &op, const Period &period)
{
    // The constant key holds the table to one row: a second PC's first save updates it.
    return op.addOrInsert(QStringLiteral("UPDATE u_rscsh SET nd = ?, yf = ?"), {period.year, period.month},
                          QStringLiteral("INSERT INTO u_rscsh (id, nd, yf) VALUES (1, ?, ?)"),
                          {period.year, period.month}, QString());
}

} // namespace payroll
