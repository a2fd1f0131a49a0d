#include "finance/credit/month_end_data.h"

#include "finance/credit/ledger_month_data.h"
#include "finance/credit/ledger_rules.h"
#include "platform/money.h"
#include "platform/operation.h"

#include <QStringList>

namespace month_end {
namespace {

const QString kReadFail = QStringLiteral("读取帐户余额出错!");
const QString kCloseFail = QStringLiteral("写入本月发生额出错!");
const QString kOpenFail = QStringLiteral("写入下月期初余额出错!");

QVariant orNull(const std::optional<Money> &amount)
{
    return amount ? QVariant::fromValue(*amount) : QVariant();
}

// Rows written by one statement: 4 values a row stay far below every server's bind limit.
constexpr qsizetype kRowsAStatement = 1000;

// "(a, b), (a, b), ..." for `count` rows of `row`.
QString valuesOf(qsizetype count, const QString &row)
{
    return QStringList(count, row).join(QStringLiteral(", "));
}

// Writes the sums and closing balances of `rows` (as the month's read gives them) in one
// update, and their units' rows of `next` with those balances as opening ones in one insert.
// The update must change every row read: one deleted meanwhile fails the close.
bool closeRows(Operation &op, const QList<Row> &rows, const QString &month, const QString &next)
{
    QVariantList closings, openings;
    for (const Row &row : rows) {
        const Money debits = row.money(QStringLiteral("jf"));
        const Money credits = row.money(QStringLiteral("df"));
        const std::optional<Money> opening =
            row.isNull(QStringLiteral("qcye")) ? std::nullopt : std::optional<Money>(row.money(QStringLiteral("qcye")));
        const QVariant balance = orNull(ledger::closingBalance(opening, debits, credits));
        closings << row.value(QStringLiteral("u_id")) << QVariant::fromValue(debits) << QVariant::fromValue(credits) << balance;
        openings << row.value(QStringLiteral("gzdw")) << next << balance;
    }
    // Typed values: the server cannot tell a bound NULL's type from a VALUES list alone.
    const QString update =
        QStringLiteral("UPDATE jd_gzyb SET bqjf = v.column2, bqdf = v.column3, qmye = v.column4 FROM (VALUES %1) AS v"
                       " WHERE jd_gzyb.u_id = v.column1")
            .arg(valuesOf(rows.size(), QStringLiteral("(CAST(? AS BIGINT), CAST(? AS NUMERIC(12,2)), CAST(? AS NUMERIC(12,2)),"
                                                      " CAST(? AS NUMERIC(12,2)))")));
    if (!op.execute(update, closings, kCloseFail))
        return false;
    if (op.transaction().sqlnrows != rows.size())
        return op.fail(QStringLiteral("帐务月份%1的余额记录已被删除，月末处理未做!").arg(month));
    return op.execute(QStringLiteral("INSERT INTO jd_gzyb (gzdw, yf, qcye) VALUES %1")
                          .arg(valuesOf(rows.size(), QStringLiteral("(?, ?, CAST(? AS NUMERIC(12,2)))"))),
                      openings, kOpenFail);
}

} // namespace

QString refusal(Operation &op, const QString &month, const QDateTime &now)
{
    const std::optional<ledger::MonthSpan> span = ledger::monthSpan(month);
    if (!span)
        return ledger_month::kNoMonthText;
    const QList<Row> current = op.select(QStringLiteral("SELECT bqyf FROM jd_gzqb"), {}, kReadFail);
    if (op.failed())
        return {};
    if (current.isEmpty())
        return QStringLiteral("尚未设置当前帐务月份，不能做月末处理!");
    const QString currentMonth = current.first().text(QStringLiteral("bqyf")).trimmed();
    if (currentMonth != month.trimmed())
        return QStringLiteral("只能对当前帐务月份%1做月末处理!").arg(currentMonth);
    if (now < span->until)
        return QStringLiteral("帐务月份%1尚未结束，不能做月末处理!").arg(currentMonth);
    const QString next = ledger::nextMonth(month);
    const std::optional<Row> taken =
        op.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM jd_gzyb WHERE yf = ?"), {next}, kReadFail);
    if (op.failed())
        return {};
    if (taken && taken->integer(QStringLiteral("n")) > 0)
        return QStringLiteral("帐务月份%1已有余额记录，不能再做%2的月末处理!").arg(next, currentMonth);
    return {};
}

std::optional<Closed> close(Operation &op, const QString &month, const QDateTime &now)
{
    const QString why = refusal(op, month, now);
    if (op.failed())
        return std::nullopt;
    if (!why.isEmpty()) {
        op.fail(why);
        return std::nullopt;
    }
    const QString closing = month.trimmed();
    const ledger::MonthSpan span = *ledger::monthSpan(closing);
    Closed closed{ledger::nextMonth(closing), 0};
    // The month moves on first: a second PC closing the same month waits here and is then refused.
    if (!ledger_month::advance(op, closing, closed.next))
        return std::nullopt;
    const QList<Row> rows = op.select(QStringLiteral("SELECT y.u_id, y.gzdw, y.qcye, SUM(m.jfje) AS jf, SUM(m.dfje) AS df"
                                                     " FROM jd_gzyb y"
                                                     " LEFT JOIN jd_gzmxb m ON m.gzdw = y.gzdw AND m.rq >= ? AND m.rq < ?"
                                                     " WHERE y.yf = ?"
                                                     " GROUP BY y.u_id, y.gzdw, y.qcye ORDER BY y.u_id"),
                                      {span.from, span.until, closing}, kReadFail);
    if (op.failed())
        return std::nullopt;
    for (qsizetype first = 0; first < rows.size(); first += kRowsAStatement) {
        const QList<Row> chunk = rows.mid(first, kRowsAStatement);
        if (!closeRows(op, chunk, closing, closed.next))
            return std::nullopt;
        closed.units += int(chunk.size());
    }
    return closed;
}

} // namespace month_end
