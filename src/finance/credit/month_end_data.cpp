#include "finance/credit/month_end_data.h"

#include "finance/credit/ledger_month_data.h"
#include "finance/credit/ledger_rules.h"
#include "platform/money.h"
#include "platform/operation.h"

namespace month_end {
namespace {

const QString kReadFail = QStringLiteral("读取帐户余额出错!");
const QString kCloseFail = QStringLiteral("写入本月发生额出错!");
const QString kOpenFail = QStringLiteral("写入下月期初余额出错!");

QVariant orNull(const std::optional<Money> &amount)
{
    return amount ? QVariant::fromValue(*amount) : QVariant();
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
    for (const Row &row : rows) {
        const QString unit = row.text(QStringLiteral("gzdw"));
        const Money debits = row.money(QStringLiteral("jf"));
        const Money credits = row.money(QStringLiteral("df"));
        const std::optional<Money> opening =
            row.isNull(QStringLiteral("qcye")) ? std::nullopt : std::optional<Money>(row.money(QStringLiteral("qcye")));
        const std::optional<Money> balance = ledger::closingBalance(opening, debits, credits);
        if (!op.executeChanging(QStringLiteral("UPDATE jd_gzyb SET bqjf = ?, bqdf = ?, qmye = ? WHERE u_id = ?"),
                                {QVariant::fromValue(debits), QVariant::fromValue(credits), orNull(balance),
                                 row.value(QStringLiteral("u_id"))},
                                kCloseFail, QStringLiteral("%1的%2余额记录已被删除，月末处理未做!").arg(unit, closing)))
            return std::nullopt;
        if (!op.execute(QStringLiteral("INSERT INTO jd_gzyb (gzdw, yf, qcye) VALUES (?, ?, ?)"),
                        {unit, closed.next, orNull(balance)}, kOpenFail))
            return std::nullopt;
        ++closed.units;
    }
    return closed;
}

} // namespace month_end
