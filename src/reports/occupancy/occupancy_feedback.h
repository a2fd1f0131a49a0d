#pragma once

namespace occupancy_days {
struct Occupancy;
} // namespace occupancy_days

// What the analysis windows show while and after they read.
namespace occupancy_feedback {

// The busy pointer for as long as it lives.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

// One "出错" box per setting the run missed (occupancy_days::Occupancy::warnings).
void showWarnings(const occupancy_days::Occupancy &days);

} // namespace occupancy_feedback
