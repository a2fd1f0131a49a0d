#include "hotel/credit_ledger.h"

#include "platform/operation.h"
#include "platform/transaction.h"

namespace credit_ledger {

namespace {

// The accounting month ("yyyy-mm") a line booked at `at` belongs to.
QString monthOf(const QDateTime &at)
{
    return at.date().toString(QStringLiteral("yyyy-MM"));
}

// An empty text for none: the columns hold no nulls.
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

} // namespace

QString closedMonthText(const QString &month)
{
    return QStringLiteral("帐务月份%1已做月末处理，不能再记入该月，请重新操作!").arg(month);
}

bool holdMonth(Operation &op, const QString &month, const QString &failText)
{
    // The embedded database's transaction holds the write lock from its start; on the server
    // the row's share lock waits for a close that moved the month, and holds off the next one.
    Transaction &t = op.transaction();
    if (!t.begin())
        return op.failWithDatabaseText(failText);
    const QString lock = t.dialect().backend() == Dialect::Backend::Postgres ? QStringLiteral(" FOR SHARE") : QString();
    const QList<Row> months = op.select(QStringLiteral("SELECT bqyf FROM jd_gzqb%1").arg(lock), {}, failText);
    if (op.failed())
        return false;
    // Months compare as texts.
    for (const Row &row : months)
        if (row.text(QStringLiteral("bqyf")).trimmed() > month.trimmed())
            return op.fail(closedMonthText(month.trimmed()));
    return true;
}

bool write(Operation &op, const Line &line, const QString &failText)
{
    if (!holdMonth(op, monthOf(line.at), failText))
        return false;
    const QString amountColumn = line.side == Line::Side::Debit ? QStringLiteral("jfje") : QStringLiteral("dfje");
    return op.execute(QStringLiteral("INSERT INTO jd_gzmxb (gzdw, rq, zy, %1) VALUES (?, ?, ?, ?)").arg(amountColumn),
                      {text(line.unit), line.at, text(line.summary), QVariant::fromValue(line.amount)}, failText);
}

} // namespace credit_ledger
