/*
 * Lists the room type names with one query, unsorted and with duplicates kept.
 */
#include "reports/occupancy/room_types.h"

#include "platform/transaction.h"

namespace occupancy_reports {

std::optional<QStringList> roomTypes(Transaction &t)
{
    return t.selectTexts(QStringLiteral("SELECT 规格名称 FROM 客房规格表"));
}

} // namespace occupancy_reports
