// The least SQL of the real-time room-status table, written by hand in several forms that read
// the same rows: every room in number order as the table shows it (room, type, shown state code,
// and the guest of an occupied room with exactly one stay or the last guest of a room to clean
// when exactly one departure carries its latest time: guest number, name, arrival, departure).
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace dw {
class DataStore;
}

namespace room_status_floor {

// One shown row per room: fjh, gg, state, krbh, krxm, rzsj, tfsj.
using Rows = QList<QVariantList>;

struct Form {
    QString name;
    // The rows read; false when a statement failed.
    std::function<bool(QSqlDatabase &, Rows &)> read;
};

// One joined statement; three reads merged here, the guests of a room counted here; the same
// with the counting in the statements.
QList<Form> forms();

// The rows as texts, one per row in order, every shown column: the floor's and the table's (a
// store of d_ftcx), to compare.
QStringList texts(const Rows &rows);
QStringList texts(const dw::DataStore &table);

} // namespace room_status_floor
