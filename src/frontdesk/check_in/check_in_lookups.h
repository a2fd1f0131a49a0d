#pragma once

#include "frontdesk/check_in/check_in_form.h"
#include "frontdesk/check_in/guest_panel_data.h"
#include "platform/money.h"

#include <QString>
#include <optional>

class Transaction;

// The reads of the check-in window: the handed-over guest's account and the price name of a
// stay type (shared with the reservation window, guest_panel_data.h), and a room's hourly rule
// with its base fee. Reads only; each reads the latest committed rows.
namespace check_in_lookups {

using guest_panel::priceName;
using guest_panel::readGuest;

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
