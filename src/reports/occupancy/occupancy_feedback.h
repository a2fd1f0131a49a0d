#pragma once

#include "reports/occupancy/occupancy_days.h"

// What the analysis windows show while they read.
namespace occupancy_feedback {

// The busy pointer for as long as it lives.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

// This PC's check-out settings, a setting not read told in an "出错" box at the decision.
occupancy_days::CheckOutSettings checkOutSettings();

} // namespace occupancy_feedback
