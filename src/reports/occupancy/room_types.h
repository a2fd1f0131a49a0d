#pragma once

#include <QStringList>
#include <optional>

class Transaction;

namespace occupancy_reports {

// The room types of 客房规格表, in the order the database returns them. None when the read failed.
std::optional<QStringList> roomTypes(Transaction &t);

} // namespace occupancy_reports
