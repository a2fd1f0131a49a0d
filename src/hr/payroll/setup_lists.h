#pragma once

#include "platform/dw_definition.h"

// The three lists of 基本设置, each over all rows of its table in the order the database gives
// them, saved by u_id. Numbers take at most 10 GBK bytes, names 20.
namespace payroll {

inline constexpr int kNumberBytes = 10;
inline constexpr int kNameBytes = 20;

const dw::Definition &d_rsbm();    // departments
const dw::Definition &d_rszw();    // posts with their salary
const dw::Definition &d_rsgzxm();  // pay items; one saved with no direction adds (the column's default "1")

} // namespace payroll
