#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

class Operation;
class Transaction;
namespace dw {
class DataStore;
}

// Housekeeping's room states: the room-status table (d_ftcx, the builder the front desk's
// real-time table uses) and the changes that turn rooms clean. The steps write in the running
// operation and never commit or show anything; each is one guarded statement on the state the
// room is stored in, so a room another PC changed meanwhile is left alone.
namespace housekeeping {

// 房务处理 (客房中心), asked before every change.
inline constexpr int kRight = 11;

// Empties the store and reads every room with its code and its current or last guest; the
// header's report time is `serverNow` (f_getdate). The number of rooms, or -1 when the read
// failed (the store then holds no rows).
int build(dw::DataStore &store, Transaction &t, const QString &hotelName, const QDateTime &serverNow);

// OD -> OC: 清洁 = '是' on the room while it is occupied (a room another PC has cleaned already
// is cleaned again). True when it changed, false when the room is no longer occupied; none when
// the statement failed.
std::optional<bool> cleanRoom(Operation &op, const QString &room, const QString &failText);
// VD -> VC: the room, while it is still to be cleaned, to vacant, or to partly occupied while
// beds of it are let (room_release).
std::optional<bool> releaseRoom(Operation &op, const QString &room, const QString &failText);
// Every occupied room not cleaned (清洁 '否') to cleaned; the number changed, none on failure.
std::optional<qint64> cleanAll(Operation &op, const QString &failText);
// Every room to be cleaned released as releaseRoom does; the number changed, none on failure.
std::optional<qint64> releaseAll(Operation &op, const QString &failText);

} // namespace housekeeping
