/*
 * Two single-row reads for the hourly price of a stay: a room's type with its optional rule, and
 * the base fee found through that type.
 */
#include "frontdesk/check_in/check_in_lookups.h"

#include "charges/rules/hourly_rules_data.h"
#include "platform/transaction.h"

namespace check_in_lookups {

HourlyRoom readHourlyRoom(Transaction &t, const QString &room)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 规格名称, zdfjf FROM 客房信息表 WHERE 房间名称 = ?"), {room});
    // A failed read and an absent room give the same empty result.
    if (t.sqlcode != 0 || !row)
        return {};
    HourlyRoom hourly;
    hourly.type = row->text(QStringLiteral("规格名称")).trimmed();
    if (!row->isNull(QStringLiteral("zdfjf")))
        hourly.rule = row->text(QStringLiteral("zdfjf")).trimmed();
    return hourly;
}

Money baseFee(Transaction &t, const QString &roomType)
{
    const auto fee = hourly_rules::readHourlyFee(t, roomType);
    return fee ? fee->jbf : Money();
}

} // namespace check_in_lookups
