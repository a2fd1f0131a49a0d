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

// Gives every unit row of `month` its sums of the lines booked in the span and its closing
// balance (ledger::closingBalance: none without an opening one), and makes its row of `next`
// with that balance as the opening one, in two set statements; the rows closed.
std::optional<int> closeRows(Operation &op, const QString &month, const QString &next, const ledger::MonthSpan &span)
{
    const QString debits = QStringLiteral("COALESCE(SUM(m.jfje), 0)"), credits = QStringLiteral("COALESCE(SUM(m.dfje), 0)");
    if (!op.execute(QStringLiteral("UPDATE jd_gzyb SET (bqjf, bqdf, qmye) = (SELECT ROUND(%1, 2), ROUND(%2, 2), ROUND(jd_gzyb.qcye - %1 + %2, 2)"
                                   " FROM jd_gzmxb m WHERE m.gzdw = jd_gzyb.gzdw AND m.rq >= ? AND m.rq < ?) WHERE yf = ?")
                        .arg(debits, credits),
                    {span.from, span.until, month}, kCloseFail))
        return std::nullopt;
    const int closed = int(op.transaction().sqlnrows);
    if (!op.execute(QStringLiteral("INSERT INTO jd_gzyb (gzdw, yf, qcye) SELECT gzdw, ?, qmye FROM jd_gzyb WHERE yf = ?"), {next, month},
                    kOpenFail))
        return std::nullopt;
    return closed;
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
    const std::optional<int> units = closeRows(op, closing, closed.next, span);
    if (!units)
        return std::nullopt;
    closed.units = *units;
    return closed;
}

} // namespace month_end
