#pragma once

#include <QStringList>
#include <optional>

class Transaction;

namespace occupancy_reports {

// The room types of 客房规格表 by name, so that every report of this subsystem lists them in
// one order on both databases. None when the read failed.
std::optional<QStringList> roomTypes(Transaction &t);

} // namespace occupancy_reports
