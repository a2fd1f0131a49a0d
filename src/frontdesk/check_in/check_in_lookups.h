#pragma once

#include "frontdesk/check_in/check_in_form.h"
#include "platform/money.h"

#include <QString>
#include <optional>

class Transaction;

// The reads of the check-in window that no other front-desk window shares: the handed-over
// guest's account, the price name of a stay type, and a room's hourly rule with its base fee.
// Reads only; each reads the latest committed rows.
namespace check_in_lookups {

// The account of guest `number` named `name` (both as handed over) while not departed (离开 not
// 1). None when there is none or the read failed.
std::optional<check_in_form::GuestAccount> readGuest(Transaction &t, const QString &number, const QString &name);

// The price name (系统设置表.字串值30, trimmed) of a stay type; none when no settings row of
// 3..10 names the type.
std::optional<QString> priceName(Transaction &t, const QString &stayType);

// A room's hourly rule (客房信息表.zdfjf) and type; no rule when it is null, the room is not
// there or the read failed.
struct HourlyRoom {
    std::optional<QString> rule;
    QString type;
};
HourlyRoom readHourlyRoom(Transaction &t, const QString &room);

// The hourly base fee (jd_zdjbfgz.jbf) of a room type; 0 when the type has none.
Money baseFee(Transaction &t, const QString &roomType);

} // namespace check_in_lookups
