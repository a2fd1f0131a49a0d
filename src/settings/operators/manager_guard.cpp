#include "settings/operators/manager_guard.h"

#include "platform/operation.h"

namespace manager_guard {

bool lockManagerLevels(Operation &operation, const QString &failText)
{
    return operation.execute(QStringLiteral("UPDATE 权限等级表 SET 权限位6 = 权限位6 WHERE 权限位6 = 1"), {}, failText);
}

std::optional<int> loginManagers(Operation &operation, const QString &failText)
{
    const auto row = operation.selectOne(
        QStringLiteral("SELECT COUNT(*) AS n FROM 操作员工表 JOIN 权限等级表 ON 权限等级表.等级名称 = 操作员工表.等级名称 "
                       "WHERE 操作员工表.禁止登录 = 0 AND 权限等级表.权限位6 = 1"),
        {}, failText);
    if (operation.failed())
        return std::nullopt;
    if (!row) {
        operation.fail(failText);
        return std::nullopt;
    }
    return int(row->integer(QStringLiteral("n")));
}

bool managerRemains(Operation &operation, const QString &refusal)
{
    const std::optional<int> count = loginManagers(operation, refusal);
    if (!count)
        return false;
    if (*count < 1)
        return operation.fail(refusal);
    return true;
}

} // namespace manager_guard
