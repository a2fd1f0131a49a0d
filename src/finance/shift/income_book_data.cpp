/*
 * Inserts one entry into the u_szb book within the caller's Operation, leaving the commit to the
 * caller, and hands back the u_id from the same statement.
 */
#include "finance/shift/income_book_data.h"

#include "platform/operation.h"

namespace income_book {

std::optional<qint64> insertLine(Operation &op, const Line &line)
{
    const std::optional<Row> row =
        op.selectOne(QStringLiteral("INSERT INTO u_szb (lb, xm, je, rq, jsr, spr, bz) VALUES (?, ?, ?, ?, ?, ?, ?) "
                                    "RETURNING u_id"),
                     {line.kind, line.item, QVariant::fromValue(line.amount), line.at, line.handler, line.approver,
                      line.remark},
                     QString());
    if (!row) {
        // A failure already recorded keeps its text; this one covers only an insert that returned
        // no row.
        if (!op.failed())
            op.fail(QStringLiteral("写入收支帐出错!"));
        return std::nullopt;
    }
    return row->integer(QStringLiteral("u_id"));
}

} // namespace income_book
