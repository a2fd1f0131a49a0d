/*
 * Locks the levels that carry the manager right and counts the operators who can use it.
 */
#include "settings/manager_guard.h"

namespace manager_guard {

bool lockManagerLevels(Transaction &transaction)
{
    // Setting 权限位6 to itself changes no value, but the UPDATE still takes write locks, held until
    // the transaction ends.
    return transaction.begin()
        && transaction.execute(QStringLiteral("UPDATE 权限等级表 SET 权限位6 = 权限位6 WHERE 权限位6 = 1"));
}

std::optional<int> loginManagers(Transaction &transaction)
{
    const auto row = transaction.selectOne(
        QStringLiteral("SELECT COUNT(*) AS n FROM 操作员工表 JOIN 权限等级表 ON 权限等级表.等级名称 = 操作员工表.等级名称 "
                       "WHERE 操作员工表.禁止登录 = 0 AND 权限等级表.权限位6 = 1"));
    // COUNT(*) returns a row even for zero managers, so nullopt means a failed read and 0 means
    // none left.
    if (transaction.sqlcode != 0 || !row)
        return std::nullopt;
    return int(row->integer(QStringLiteral("n")));
}

} // namespace manager_guard
