/*
 * One query for the credit units' names, run on the caller's transaction.
 */
#include "finance/credit/opening_balances_data.h"

#include "platform/transaction.h"

namespace opening_balances {

std::optional<QStringList> units(Transaction &t)
{
    return t.selectTexts(QStringLiteral("SELECT 部门名称 FROM 签单部门表 ORDER BY 部门名称"));
}

} // namespace opening_balances
