#pragma once

#include "platform/dw_definition.h"

#include <QDate>

class Transaction;

namespace dw {
class DataStore;
}

// The two front-desk reminders; "today" is the PC's date the window hands in.
//  - Expected arrivals (d_kfydtx): every reservation of u_kfydb, earliest arrival (ksrq) first,
//    compute_1 "今天到达" for today, else the days from today to the arrival and "天后到达"
//    (negative for an arrival already past).
//  - Overdue stays (dw_search_awake2): the current stays of in-house guests (离开 = 0) in rooms
//    occupied (1) or partly occupied (5) whose due day (stay_due) is today or earlier;
//    compute_1 "今天到期", else the days overdue and "天"; overdue holds that number.
// Both only read.
namespace reminders {

const dw::Definition &d_kfydtx();
const dw::Definition &dw_search_awake2();

// The line under the overdue list: the PC's time now and the rows shown.
QString overdueFooter(const QDateTime &now, int rows);

// Fills the store; false when the read failed (t.sqlerrtext tells why), the store then empty.
bool buildArrivals(Transaction &t, const QDate &today, dw::DataStore &store);
bool buildOverdue(Transaction &t, const QDate &today, dw::DataStore &store);

} // namespace reminders
