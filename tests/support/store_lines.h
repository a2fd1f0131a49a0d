#pragma once

#include "platform/dw_format.h"
#include "platform/dw_store.h"

#include <QStringList>

// A report's rows as its cells show them, one line per row with the cells joined by a blank, in
// the store's order; `shownOnly`: the visible columns only.
inline QStringList storeLines(const dw::DataStore &store, bool shownOnly = false)
{
    QStringList out;
    for (int row = 1; row <= store.rowCount(); ++row) {
        QStringList cells;
        for (const dw::Column &column : store.definition().columns())
            if (!shownOnly || column.isVisible)
                cells << dw::displayText(column, store.item(row, column.name));
        out << cells.join(QLatin1Char(' '));
    }
    return out;
}

// The given columns of each row as they show, joined by "|".
inline QStringList storeLines(const dw::DataStore &store, const QStringList &columns)
{
    QStringList out;
    const dw::Definition &d = store.definition();
    for (int row = 1; row <= store.rowCount(); ++row) {
        QStringList cells;
        for (const QString &column : columns)
            cells << dw::displayText(*d.findColumn(column), store.item(row, column));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}
