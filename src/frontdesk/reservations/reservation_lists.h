#pragma once

#include "platform/dw_definition.h"

// The lists of the reservations (u_kfydb): both select u_id, fjh, krbh, xm, ydr, lxdh, ydczy, ksrq,
// jcrq, ts, fj, zk in this order and show the arrival day as "yyyy-mm-dd".
namespace reservations {

// One guest's reservations (the room list of 预定处理), retrieval argument a_bh: the guest number.
// Shown: room, arrival, departure, planned days, reserved amount.
const dw::Definition &d_kfydb();
// Every reservation (the expected arrivals), by arrival then room.
const dw::Definition &d_kfydtx();

} // namespace reservations
