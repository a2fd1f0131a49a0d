#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

// Rows written by multi-row inserts: "INSERT INTO t (a, b) VALUES (?, ?), (?, ?)", at most
// kRowsPerInsert rows a statement, so that the bound values stay well within every server's limit.
namespace value_rows {

inline constexpr qsizetype kRowsPerInsert = 50;

// "(?, ?), (?, ?)": `rows` rows of `columns` marks.
inline QString marks(int columns, qsizetype rows)
{
    QString row = QStringLiteral("(?");
    for (int i = 1; i < columns; ++i)
        row += QStringLiteral(", ?");
    row += QLatin1Char(')');
    QString all = row;
    for (qsizetype i = 1; i < rows; ++i)
        all += QStringLiteral(", ") + row;
    return all;
}

// Runs `insert(sql, binds)` for `head` ("INSERT INTO t (a, b)") and the values of every row, in
// statements of at most kRowsPerInsert rows, in their order; false as soon as one fails.
template <typename Insert>
bool insertAll(const QString &head, int columns, const QList<QVariantList> &rows, Insert insert)
{
    for (qsizetype first = 0; first < rows.size(); first += kRowsPerInsert) {
        const qsizetype count = qMin(kRowsPerInsert, rows.size() - first);
        QVariantList binds;
        for (qsizetype i = first; i < first + count; ++i)
            binds += rows.at(i);
        if (!insert(head + QStringLiteral(" VALUES ") + marks(columns, count), binds))
            return false;
    }
    return true;
}

} // namespace value_rows
