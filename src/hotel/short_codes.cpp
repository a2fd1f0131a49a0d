#include "hotel/short_codes.h"

#include "platform/text.h"
#include "platform/transaction.h"

namespace short_codes {

namespace {

QString lookupSql(List list)
{
    switch (list) {
    case List::ContractUnits:
        return QStringLiteral("SELECT xydwmc FROM u_xydwb WHERE jc LIKE ?");
    case List::CreditUnits:
        return QStringLiteral("SELECT 部门名称 FROM 签单部门表 WHERE 简称 LIKE ?");
    case List::TravelAgencies:
        return QStringLiteral("SELECT mc FROM u_lxs WHERE jc LIKE ?");
    }
    return {};
}

} // namespace

std::optional<QString> nameByCode(Transaction &t, List list, const QString &typed)
{
    const std::optional<QStringList> names =
        t.selectTexts(lookupSql(list), {text::trimSpaces(typed).toUpper() + QLatin1Char('%')});
    if (!names || names->isEmpty())
        return std::nullopt;
    return text::trimSpaces(names->first());
}

} // namespace short_codes
