#pragma once

#include "platform/dw_definition.h"

// The stock-take log (u_bsb) as the stock-take query lists it.
namespace stock_take_log {

// d_pccx: every record whose rq lies from a_rq1 to a_rq2, both included, in the order the
// database returns them; read only. Shown: warehouse, goods, model, origin, the quantity before
// and after, operator and time ("yy-mm-dd hh:mm"); u_id, xfxmid, bz and cjf are read only.
const dw::Definition &d_pccx();

} // namespace stock_take_log
