#pragma once

#include "platform/dw_definition.h"
#include "platform/dw_predicate.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class Transaction;
namespace dw {
class DataStore;
}

// The real-time room-status table: every room with its housekeeping code and, where the code
// calls for it, the guest now in the room or the last guest who left it.
namespace ftcx {

// The stored code of an occupied room not yet cleaned (清洁 "否"); every other room stores its
// 当前状态 as text. It lives only in this table and is never written to the database.
inline const QString kOccupiedDirty = QStringLiteral("9");

// The grid d_ftcx: fjh, gg, state (shown through its code table), krbh, krxm, rzsj, tfsj;
// header texts t_1 (title) and t_2 (report time). The current guest of an occupied room with
// exactly one stay, the last guest of a room to clean when exactly one history row carries the
// room's latest 退房时间.
const dw::Definition &d_ftcx();

// The codes the filter list offers, in its order ("VC", "VD", "OC", "OD", "HU", "OO").
QStringList filterItems();
// The rows of a filter item: its stored code compared as a value; no condition for an unknown item.
dw::Predicate filterFor(const QString &item);

// "<hotel>房态表" and "报表时间:yyyy-mm-dd hh:mm".
QString title(const QString &hotelName);
QString reportTime(const QDateTime &at);

// Empties the store (filtered rows too), sets the two header texts and reads the rooms and their
// guests (in one read transaction, or in the caller's open one); the number of rooms, or -1 when
// the read failed (the store then holds no rows). `builtAt` is the report time, taken by the
// caller from the clock its window reports on.
int fill(dw::DataStore &store, Transaction &t, const QString &hotelName, const QDateTime &builtAt);

} // namespace ftcx
