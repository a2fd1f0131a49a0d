/*
 * Reads, sets and moves on the month text bqyf of jd_gzqb; both writes are steps of the caller's
 * operation and last only if it commits.
 */
#include "finance/credit/ledger_month_data.h"

#include "platform/one_row_table.h"
#include "platform/operation.h"
#include "platform/transaction.h"

namespace ledger_month {

std::optional<QString> current(Transaction &t)
{
    const std::optional<QStringList> months = t.selectTexts(QStringLiteral("SELECT bqyf FROM jd_gzqb"));
    if (!months)
        return std::nullopt;
    return months->isEmpty() ? QString() : months->first();
}

bool store(Operation &op, const QString &month)
{
    return one_row::write(op, QStringLiteral("jd_gzqb"), {{QStringLiteral("bqyf"), month}},
                          QStringLiteral("保存当前帐务月份出错!"));
}

bool advance(Operation &op, const QString &from, const QString &to)
{
    // The old month in the WHERE clause makes the check and the write one statement: with
    // "2026-12" stored, a call from "2026-11" changes no row and fails with the second text.
    return op.executeChanging(QStringLiteral("UPDATE jd_gzqb SET bqyf = ? WHERE bqyf = ?"), {to, from},
                              QStringLiteral("保存当前帐务月份出错!"),
                              QStringLiteral("当前帐务月份已不是%1，月末处理未做!").arg(from));
}

} // namespace ledger_month
