#pragma once

#include "platform/dw_definition.h"
#include "platform/report_span.h"

class Transaction;

namespace dw {
class DataStore;
}

// The in-house guests' stays (客人信息表.离开 = 0, any room state) that depart tomorrow: the
// calendar date of 入住时间 plus 预住天数 days is the day after the heading's date (the PC's
// clock). A stay without either value has no departure and is left out. Only reads.
namespace departures {

inline constexpr char kTitle[] = "明日预离客人列表";

const dw::Definition &d_ylcx();

// Fills the store with tomorrow's departures and sets t_1 and t_2 (after the selection). False
// when the read failed (t.sqlerrtext tells why): the store is then empty, its heading set.
bool build(Transaction &t, const reports::Heading &heading, dw::DataStore &store);

} // namespace departures
