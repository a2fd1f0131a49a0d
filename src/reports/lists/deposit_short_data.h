#pragma once

#include "hotel/room_charge.h"

#include <functional>

class Transaction;

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// The deposit-short reminder (押金不够提醒): the guests in house whose consumption so far plus a
// margin exceeds their deposit (客人信息表.预付款, 0 when empty) with the amounts of their charges
// already paid. The consumption: the room fees so far of the open stays (a stay without price,
// days or check-in time counts 0), the 应付价格 of the closed stay rows and the charges of
// 附加费用表, of every room, settled or not. Only reads; the cells cannot be typed into.
namespace deposit_short {

// krbh, xm, fjmc (the open stays' rooms, then the closed ones', each followed by ";"), yfk
// "0.00", yxf, kff, dhf, cyf, cf (what is still unpaid) and cz; the summary "合计：" under fjmc and
// the sums of yfk, yxf, kff, dhf, cyf and cf under them.
const dw::Definition &dw_yjdq();

// What the fees' settings could not be read for (room_charge::readSettings), given to `tell`.
using Tell = std::function<void(const room_charge::Notice &)>;

// Replaces the store's rows by the guests short of deposit, in guest-number order, each open
// stay's fee at the server's time read with it. The settings are read once a refresh: a value that
// cannot be read is given to `tell` (when given) once for every open room, as the reads end, and
// its fallback used. False when a read failed (t.sqlerrtext tells why): the store is then empty.
bool build(Transaction &t, qint64 margin, const Tell &tell, dw::DataStore &store);

} // namespace deposit_short
