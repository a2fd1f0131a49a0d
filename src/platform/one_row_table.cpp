/*
 * Builds the SQL that fills or updates a settings table and runs it as a step of the caller's
 * operation, which commits or rolls back.
 */
#include "platform/one_row_table.h"

#include "platform/operation.h"

#include <QStringList>

namespace one_row {

bool write(Operation &op, const QString &table, const Values &values, const QString &failText)
{
    const auto counted = op.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table), {}, failText);
    // A failed count also comes back empty and would otherwise lead to the insert.
    if (op.failed())
        return false;
    QStringList columns;
    QVariantList binds;
    for (const auto &[column, value] : values) {
        columns << column;
        binds << value;
    }
    // Both forms take the binds in the order of `columns`: "SET a = ?, b = ?" or "(a, b) VALUES
    // (?, ?)".
    if (counted && counted->integer(QStringLiteral("n")) > 0) {
        QStringList sets;
        for (const QString &column : std::as_const(columns))
            sets << column + QStringLiteral(" = ?");
        return op.execute(QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(QStringLiteral(", "))), binds, failText);
    }
    const QStringList marks(columns.size(), QStringLiteral("?"));
    return op.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                      binds, failText);
}

} // namespace one_row
