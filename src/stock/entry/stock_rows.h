#pragma once

#include "platform/dw_definition.h"

// The stock rows the entry windows that take goods out of a warehouse pick from.
namespace stock_rows {

// dw_kcb: the rows of u_kcb of the warehouse a_ckmc with stock on hand (kc > 0), in the order
// the database gives them; goods name, model, origin and stock shown, the other columns
// carried for the pick. Read only.
const dw::Definition &dw_kcb();

} // namespace stock_rows
