// The least SQL of the future room grid, written by hand in four forms that read the same rows:
// every room but those out of order or in house use, in name order, with its 30 day cells from
// a start date ("Z" a current stay's night or planned hour, else "Y" a reservation's day, else
// "K"), the days each stay and reservation covers counted by the database or here.
#pragma once

#include "platform/dialect.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace dw {
class DataStore;
}

namespace future_grid_floor {

// One row per room: its name, "|", its 30 cell codes.
using Rows = QStringList;

struct Form {
    QString name;
    // The rows from `start`; false when a statement failed.
    std::function<bool(QSqlDatabase &, const Dialect &, const QDate &start, Rows &)> read;
};

// The rooms, stays and reservations read apart, or the stays and reservations in one statement,
// the days counted by the database; the three read apart, the days counted here; the three read
// apart, the days as whole numbers from the database and a stay's hours counted here.
QList<Form> forms();

// The grid's rows (a store of wlft::d_wlft()) in the same texts.
Rows texts(const dw::DataStore &grid);

} // namespace future_grid_floor
