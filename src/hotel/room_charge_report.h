#pragma once

#include "hotel/room_charge.h"
#include "platform/money.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

class Row;
class Transaction;

// The room fee of one listed stay for the report windows (their wf_jsff): one read on `t`,
// this PC's settings and the server clock; nothing written, nothing shown.
namespace room_charge {

// wf_jsff with a_flag 0: the charge the open stay of guest `guest` in `room` (客房客人入住表)
// has run up until now, in the reduced report form (room_charge::Form::Report). Zero when
// there is no such stay or it cannot be read, and for 预住天数 below 1; none when its 预定价格
// or 入住时间 is empty.
std::optional<Money> accruedRoomFee(Transaction &t, const QString &guest, const QString &room);

// The same for an open stay already read with its 预住天数, 预定价格, 入住时间 and 记价方式, on
// the settings and the server time a report reads once for its whole run.
std::optional<Money> accruedRoomFee(const Row &stay, const Settings &settings, const QDateTime &now);

// The same for a stay's 预住天数, 预定价格, 入住时间 and 记价方式, read in this order from
// `first` on in a row read by position.
std::optional<Money> accruedRoomFee(const QVector<QVariant> &values, qsizetype first, const Settings &settings,
                                    const QDateTime &now);

// The same for an open stay whose 预定价格 and 入住时间 are not empty, its columns read already.
Money accruedRoomFee(const Stay &stay, const Settings &settings, const QDateTime &now);

// wf_jsff with a_flag other than 0: 应付价格 of the stay history row numbered `historyNumber`
// (历史编号), as check-out recorded it. Zero when there is no such row, it cannot be read or
// the value is empty.
Money recordedRoomFee(Transaction &t, qint64 historyNumber);

} // namespace room_charge
