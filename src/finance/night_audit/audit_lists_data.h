#pragma once

#include "finance/night_audit/audit_picks.h"
#include "platform/dw_definition.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class Operation;
class Transaction;

namespace dw {
class DataStore;
}

// The night audit's two lists for one range (both ends included), what a line of them hands to
// a correction window, and the audit's writing steps. The steps write through the caller's
// Operation and never commit or show anything.
namespace audit_lists {

// The right of the night audit and of every window it opens; each write checks it again.
inline constexpr int kNightAuditRight = 18;
// Said when the right is missing at a write: nothing is written.
QString noRightText();

// The check-in list dw_ys1: the stays whose check-in lies in the range, the open ones first, then
// the ended ones from the stay history, marked by "*" after the room name. Columns 1 to 15:
// 房间名称, 床位数, 床位使用数, 客人编号, 姓名, 入住处理服务员, 入住时间, 预住天数, 折扣, 预定价格,
// 入住说明, 记价方式, 序号, 预付款, ys_flag (the 过审 box); an ended stay leaves 2, 3, 11, 13 and
// 15 empty. Column 16 `ended` (hidden): 1 on an ended stay's line, 0 on an open one.
const dw::Definition &dw_ys1();
// The check-out list dw_ys2: every stay-history row of each account settled (离开 = 1) in the
// range. Columns 1 to 20 from the stay history, 21 to 26 from the account (客人信息表_离开时间,
// 客人信息表_离开, 客人信息表_实付款, 客人信息表_客人编号, 客人信息表_付费方式, 离开处理服务员).
const dw::Definition &dw_ys2();

// The rows of the range into a store of that list, in one query each. Returns the number of
// rows, or -1 (errorText() tells why).
int retrieveCheckIns(dw::DataStore &store, Transaction &t, const QDateTime &from, const QDateTime &to);
int retrieveCheckOuts(dw::DataStore &store, Transaction &t, const QDateTime &from, const QDateTime &to);

// The range of the window's pickers: a picker's "yyyy-mm-dd" date with the typed time (none:
// 00:00).
QDateTime rangeBound(const QString &pickerDate, const QTime &typedTime);

// A line of the check-in list: an ended stay's line, and the stored values of an open one.
bool isEndedStay(const dw::DataStore &checkIns, int row);
audit_picks::InHouseStay inHousePick(const dw::DataStore &checkIns, int row);
audit_picks::SettledStay settledPick(const dw::DataStore &checkOuts, int row);

// How many open stays the guest has in the room; a failed count reads as 0.
int openStays(Transaction &t, const QString &guest, const QString &room);

// Why a settled stay's room charge may not be changed (empty: it may): a stay written off with a
// run-away's account (说明 `note` 逃账: no cash changed hands), a sign bill (kind 2), or a
// settlement by card, stored value or combined payment (kinds 5, 6, 7), whose cash takings must
// not move.
inline const QString kRunAwayChargeRefusal = QStringLiteral("逃账客人的客房费不能修改!");
QString chargeRefusal(const std::optional<int> &paidBy, const QString &note);

// Writes the audit mark ("1" audited, anything else is stored as "0") of every open stay of
// the room.
bool markRoom(Operation &op, const QString &room, const QString &mark);

// The room of each open stay whose room's state is neither occupied (1) nor partly occupied
// (5), one per stay, in the stays' order; a stay whose room has no row (no state) is not reported.
// None when the read fails.
std::optional<QStringList> roomsInWrongState(Transaction &t);
QString wrongStateText(const QString &room);

// Empties the check-in baskets of every terminal; the number of rows deleted, none on failure.
std::optional<qint64> unlockRooms(Operation &op);

} // namespace audit_lists
