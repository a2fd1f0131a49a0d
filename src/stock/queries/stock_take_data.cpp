/*
 * Sets the counted stock and writes its log line within one operation, so that neither is kept
 * without the other.
 */
#include "stock/queries/stock_take_data.h"

#include "platform/operation.h"
#include "platform/transaction.h"

namespace stock_take {

Outcome correct(Transaction &t, const PickedRow &row, stock_moves::Quantity counted, const QString &operatorName,
                const QDateTime &at)
{
    using stock_moves::fitColumn;
    Operation op(t);
    op.reportFailures(QStringLiteral("错误:"), Operation::Order::MessageThenRollback);
    const stock_moves::Counted set = stock_moves::setCounted(op, row.itemId, row.warehouse, counted, QString());
    if (set.outcome == stock_moves::Count::Failed)
        return Outcome::Failed;
    // Nothing is logged for a vanished row, and op ends without a commit.
    if (set.outcome == stock_moves::Count::NotSet)
        return Outcome::Gone;
    // The old quantity comes from setCounted(), not from the list, which may be outdated: a row
    // holding 12 and counted as 10 logs ykc 12 and xkc 10, which the in/out summary counts as −2.
    if (!op.execute(QStringLiteral("INSERT INTO u_bsb (xfxmid, spmc, gg, cd, czr, rq, ykc, xkc, cjf, ckmc) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {row.itemId, fitColumn(row.name, 42), fitColumn(row.model, 36), fitColumn(row.origin, 16),
                     fitColumn(operatorName, 20), at, set.held.toSql(), counted.toSql(), fitColumn(row.code, 20),
                     row.warehouse},
                    QString()))
        return Outcome::Failed;
    return op.commit(QString()) ? Outcome::Corrected : Outcome::Failed;
}

} // namespace stock_take
