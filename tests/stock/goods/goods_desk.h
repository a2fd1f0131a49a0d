// What the tests of the stock's master-data windows share: a back-office desk whose operator
// has the 库存管理 menu, and what another PC reads and writes meanwhile.
#pragma once

#include "back_office_desk.h"
#include "platform/dw_store.h"
#include "platform/row.h"

#include <QStringList>
#include <QTableView>

namespace goods_test {

// The headings of a grid's shown columns, left to right.
inline QStringList shownHeadings(const QTableView *view)
{
    QStringList headings;
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (!view->isColumnHidden(c))
            headings << view->model()->headerData(c, Qt::Horizontal).toString();
    }
    return headings;
}

// The goods names of a goods list's rows, as they stand.
inline QStringList shownNames(const dw::DataStore &store)
{
    QStringList names;
    for (int row = 1; row <= store.rowCount(); ++row)
        names << store.itemString(row, QStringLiteral("spmc"));
    return names;
}

struct Desk : back_office::Desk {
    Desk() : back_office::Desk(QDateTime(QDate(2026, 12, 21), QTime(9, 0)), {14}) {}

    // Runs statements on this PC and commits them (the rows a test starts with).
    bool given(const QStringList &statements)
    {
        for (const QString &sql : statements) {
            if (!t().execute(sql))
                return false;
        }
        return t().commit();
    }

    // What another PC reads: the columns of each row joined by "|" ("NULL" for none).
    QStringList rows(const QString &sql) const
    {
        Transaction other(QStringLiteral("reader"));
        if (!other.connect(database.connectionSpec()))
            return {QStringLiteral("not connected")};
        QStringList result;
        for (const Row &row : other.select(sql)) {
            QStringList values;
            for (int c = 0; c < row.columnCount(); ++c)
                values << (row.value(c).isNull() ? QStringLiteral("NULL") : row.value(c).toString());
            result << values.join(QLatin1Char('|'));
        }
        return result;
    }

    // Another PC runs a statement and commits.
    bool otherPc(const QString &sql) const
    {
        Transaction other(QStringLiteral("other_pc"));
        return other.connect(database.connectionSpec()) && other.execute(sql) && other.commit();
    }
};

} // namespace goods_test
