#pragma once

#include "platform/dw_control.h"
#include "platform/dw_store.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <QTableView>

// The lines a DataWindow's grid shows, top to bottom: a row's line as its cells of `columns`
// show, a group's header or trailer line as the texts it writes, each joined by "|".
inline QStringList gridLines(const dw::DataWindow &list, const QStringList &columns)
{
    QStringList out;
    const QAbstractItemModel *model = list.grid()->model();
    for (int line = 0; line < list.lineCount(); ++line) {
        QStringList texts;
        if (list.rowOfLine(line) > 0) {
            for (const QString &column : columns)
                texts << model->index(line, list.store().columnNumber(column) - 1).data().toString();
        } else {
            for (const dw::BandObject &object : list.lineObjects(line))
                if (object.kind == dw::BandObject::Kind::Text && !object.text.isEmpty())
                    texts << object.text;
        }
        out << texts.join(QLatin1Char('|'));
    }
    return out;
}
