#include "settings/operators/rights_data.h"

#include "settings/operators/manager_guard.h"

#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace rights {
namespace {

// "权限位1, 权限位2, ..., 权限位18".
QString flagColumns()
{
    QStringList columns;
    for (int k = 1; k <= session::kRightFlags; ++k)
        columns << QStringLiteral("权限位%1").arg(k);
    return columns.join(QStringLiteral(", "));
}

// Runs `change` in `op` between the lock and the count of the operators who may log in and
// manage operators; refused when there were some before and none after. The managing levels
// are locked first, so that two PCs taking the right from two levels at once cannot both pass.
template <typename Change>
WriteResult guarded(Operation &op, const QString &failText, Change change)
{
    if (!manager_guard::lockManagerLevels(op, failText))
        return WriteResult::Failed;
    const std::optional<int> before = manager_guard::loginManagers(op, failText);
    if (!before || !change())
        return WriteResult::Failed;
    const std::optional<int> after = manager_guard::loginManagers(op, failText);
    if (!after)
        return WriteResult::Failed;
    // Left uncommitted: the operation rolls it back as it ends.
    if (*before > 0 && *after == 0)
        return WriteResult::LastManager;
    if (!op.commit(failText))
        return WriteResult::Failed;
    return WriteResult::Done;
}

} // namespace

std::optional<QStringList> levelNames(Transaction &t)
{
    auto names = t.selectTexts(QStringLiteral("SELECT 等级名称 FROM 权限等级表"));
    if (names) {
        for (QString &name : *names)
            name = text::trimSpaces(name);
    }
    return names;
}

bool insertLevel(Operation &op, const QString &name, const QString &failText)
{
    QStringList marks;
    QVariantList binds{name};
    for (int k = 1; k <= session::kRightFlags; ++k) {
        marks << QStringLiteral("?");
        binds << 0;
    }
    return op.execute(QStringLiteral("INSERT INTO 权限等级表 (等级名称, %1) VALUES (?, %2)")
                          .arg(flagColumns(), marks.join(QStringLiteral(", "))),
                      binds, failText);
}

bool writeFlags(Operation &op, const QString &level, const session::Rights &flags, const QString &failText)
{
    QStringList sets;
    QVariantList binds;
    for (int k = 1; k <= session::kRightFlags; ++k) {
        sets << QStringLiteral("权限位%1 = ?").arg(k);
        binds << (flags.granted(k) ? 1 : 0);
    }
    binds << level;
    return op.executeChanging(
        QStringLiteral("UPDATE 权限等级表 SET %1 WHERE 等级名称 = ?").arg(sets.join(QStringLiteral(", "))), binds,
        failText, failText);
}

bool deleteLevelAndOperators(Operation &op, const QString &level, const QString &failText)
{
    return op.execute(QStringLiteral("DELETE FROM 操作员工表 WHERE 等级名称 = ?"), {level}, failText)
        && op.execute(QStringLiteral("DELETE FROM 权限等级表 WHERE 等级名称 = ?"), {level}, failText);
}

QString storeFailedText(const QString &level)
{
    return QStringLiteral("权限等级〖") + level + QStringLiteral("〗信息更新到数据库失败！");
}

QString deleteFailedText(const QString &level)
{
    return QStringLiteral("权限等级〖") + level + QStringLiteral("〗相关信息从数据库中删除失败！");
}

AddResult addLevel(Transaction &t, const QString &typedName)
{
    const QString name = text::trimSpaces(typedName);
    if (name.isEmpty())
        return AddResult::Blank;
    Operation op(t);
    const auto found = op.selectOne(QStringLiteral("SELECT 等级名称 FROM 权限等级表 WHERE 等级名称 = ?"), {name},
                                    kNameCheckFailed);
    if (op.failed())
        return AddResult::Failed;
    if (found)
        return AddResult::Exists;
    // Two PCs adding the same name both pass the check; the key refuses the second insert.
    if (!insertLevel(op, name, kAddFailed) || !op.commit(kAddFailed))
        return AddResult::Failed;
    return AddResult::Added;
}

WriteResult storeFlags(Transaction &t, const QString &level, const session::Rights &flags)
{
    const QString failText = storeFailedText(level);
    Operation op(t);
    return guarded(op, failText, [&] { return writeFlags(op, level, flags, failText); });
}

WriteResult deleteLevel(Transaction &t, const QString &level)
{
    const QString failText = deleteFailedText(level);
    Operation op(t);
    return guarded(op, failText, [&] { return deleteLevelAndOperators(op, level, failText); });
}

} // namespace rights
