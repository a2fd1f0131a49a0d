#pragma once

#include "hotel/room_charge.h"

#include <QList>
#include <QString>
#include <QTime>

// The check-out time settings of this PC as the room charge reads them (section dirt).
namespace room_charge {

// What check-out shows (title kErrorTitle) for a value it cannot read.
inline const QString kLeaveByUnreadable = QStringLiteral("退房时间原设置读取出错！");
inline const QString kLateUntilUnreadable = QStringLiteral("延时退房时间原设置读取出错！");
inline const QString kEarlyRuleUnreadable = QStringLiteral("开房时间是否启用设置读取出错！");
inline const QString kEarlyUntilUnreadable = QStringLiteral("开房时间原设置读取出错！");

// leavetime (12:00:00 when it cannot be read), moreleavetime (18:00:00), ifstarttime (the early
// rule is on for exactly "1", off when it cannot be read) and, only while that rule is on,
// starttime (04:00:00). Each value that cannot be read adds its notice to `unreadable`, in that
// order; the reports pass nothing and stay silent. Read afresh on every call.
Settings readSettings(QList<Notice> *unreadable = nullptr);

// A stored time text, "hh:mm" or "hh:mm:ss"; 00:00:00 for a text that is no time of day.
QTime settingTime(const QString &text);

} // namespace room_charge
