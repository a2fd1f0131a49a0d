#pragma once

#include "frontdesk/room_change/replace_reads.h"
#include "platform/dw_definition.h"

#include <QList>
#include <QString>
#include <QStringList>

class Transaction;

// What 钟房转日房 (w_trans_zfzrf) reads: the guests with an hourly stay, the stay types it
// offers and the list of a guest's rooms.
namespace zfzrf_reads {

struct HourlyGuest {
    QString guest;      // 客人编号
    QString name;       // 姓名 as stored
    bool male = false;  // 性别 "1"
};

// Every guest with a stay not priced by the day (记价方式 not '1'), once, by guest number.
replace_reads::Read<QList<HourlyGuest>> hourlyGuests(Transaction &t);

// The stay types offered as the new one: the types in use, trimmed, without those whose name
// holds "钟点".
replace_reads::Read<QStringList> dailyStayTypes(Transaction &t);

// dw_1: the guest's rooms (dw_zfzrf), retrieved by the guest number.
const dw::Definition &dw_zfzrf();

} // namespace zfzrf_reads
