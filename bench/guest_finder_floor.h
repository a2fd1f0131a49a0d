// The least SQL of the guest finder as check-in opens it (the guests not settled) narrowed by a
// plain text in the name, written by hand in several forms that read the same rows: each such
// guest with the columns the list holds, and his rooms, the current stays' then the past ones
// marked "*", each part in the order the stays were written, joined by ";".
#pragma once

#include "platform/dialect.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace dw {
class DataStore;
}

namespace guest_finder_floor {

// One row per guest: no, name, room, sex, time, usert, pay, 证件号码.
using Rows = QList<QVariantList>;

struct Form {
    QString name;
    // The rows for `typed` (no "%", "_" or backslash); false when a statement failed.
    std::function<bool(QSqlDatabase &, const Dialect &, const QString &typed, Rows &)> read;
    int statements = 0;
};

// The guests then the rooms of the numbers read; the guests and all their rooms in two
// statements or one; the guests found by the text's position, then the rooms of the numbers read.
QList<Form> forms();

// The rows as texts, one per row, every column of the list, sorted: the floor's and the list's
// (a store of guest_finder::listDefinition()), to compare.
QStringList texts(const Rows &rows);
QStringList texts(const dw::DataStore &guests);

} // namespace guest_finder_floor
