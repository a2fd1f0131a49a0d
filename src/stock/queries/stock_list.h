#pragma once

#include "platform/dw_definition.h"

// The stock list the stock-take and the stock query show.
namespace stock_list {

// dw_kcb2: every row of u_kcb whose item is in the catalogue (u_xfxmb), empty rows too, with the
// item's category; sorted by warehouse. Read only.
const dw::Definition &dw_kcb2();

} // namespace stock_list
