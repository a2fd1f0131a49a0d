/*
 * Reads and writes the rows of 签单部门表. The three steps (add, change, remove) work inside an
 * operation the caller owns and never commit, so they can be joined with other steps. The three
 * actions each hand one step to inOperation, which opens an operation on sqlca, commits it only if
 * the step succeeded and turns the outcome into a text.
 */
#include "finance/credit/credit_units_data.h"

#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <functional>

namespace credit_units {

namespace {

// Runs `steps` as one operation on sqlca; the failure's text, or empty once committed.
QString inOperation(const std::function<bool(Operation &)> &steps, const QString &commitFailText)
{
    // Declared before the operation, which keeps to it by address, so that it is destroyed after
    // it.
    CollectingReporter reporter;
    Operation op(db::sqlca(), kErrorTitle, &reporter);
    // A step that returned false skips the commit; the text then comes from the step, otherwise
    // from the commit.
    if (steps(op) && op.commit(commitFailText))
        return {};
    return op.failureText();
}

} // namespace

const dw::Definition &dw_system_department()
{
    using dw::Column;
    static const dw::Definition d = dw::Definition(QStringLiteral("dw_system_department"))
        .select(QStringLiteral("SELECT 部门名称 AS depname, 简称, 负责人 AS person, 说明 AS \"read\" FROM 签单部门表 ORDER BY 部门名称"))
        .column(Column(QStringLiteral("depname")).heading(QStringLiteral("单位名称")).width(260))
        .column(Column(QStringLiteral("简称")).heading(QStringLiteral("简称")).width(120))
        .column(Column(QStringLiteral("person")).heading(QStringLiteral("负责人")).width(150))
        .column(Column(QStringLiteral("read")).hidden());
    return d;
}

QString deleteQuestion(const QString &name)
{
    return QStringLiteral("真要删除签单部门〖") + name + QStringLiteral("〗吗？");
}

QString deleteRefused(const QString &name)
{
    return QStringLiteral("删除〖") + name
           + QStringLiteral("〗部门失改！\n可能还有未结算账务，\n或者有已结算账务记在该部门，\n所以不能删除它！");
}

bool exists(Transaction &transaction, const QString &name)
{
    return transaction.selectOne(QStringLiteral("SELECT 部门名称 FROM 签单部门表 WHERE 部门名称 = ?"), {name}).has_value();
}

bool add(Operation &op, const Unit &unit)
{
    // The trimmed name is both tested and stored, so a name of spaces only is refused before any
    // SQL runs.
    const QString name = text::trimSpaces(unit.name);
    if (name.isEmpty())
        return op.fail(kNameMissing);
    return op.execute(QStringLiteral("INSERT INTO 签单部门表 (部门名称, 简称, 负责人, 说明) VALUES (?, ?, ?, ?)"),
                      {name, unit.shortCode, unit.head, unit.note}, kAddFailed);
}

bool change(Operation &op, const Unit &unit)
{
    // The name stands only in the WHERE clause, untrimmed, so it must be passed as stored. The
    // values follow the SET list, the head before the short code, unlike the order of Unit's
    // fields.
    return op.executeChanging(QStringLiteral("UPDATE 签单部门表 SET 负责人 = ?, 简称 = ?, 说明 = ? WHERE 部门名称 = ?"),
                              {unit.head, unit.shortCode, unit.note, unit.name}, kChangeFailed, kNameUnchangeable);
}

// The name is bound twice, for the unit's row and for the search of the bills. A unit with bills
// and a unit already gone both leave no row to delete, so the two cases share one text.
bool remove(Operation &op, const QString &name)
{
    // No foreign key holds the bills to their unit: the delete itself looks for them.
    return op.executeChanging(QStringLiteral("DELETE FROM 签单部门表 WHERE 部门名称 = ? AND NOT EXISTS "
                                             "(SELECT 1 FROM 签单结账表 WHERE 签单结账表.部门名称 = ?)"),
                              {name, name}, deleteRefused(name), deleteRefused(name));
}

QString addUnit(const Unit &unit)
{
    return inOperation([&](Operation &op) { return add(op, unit); }, kAddFailed);
}

QString changeUnit(const Unit &unit)
{
    return inOperation([&](Operation &op) { return change(op, unit); }, kChangeFailed);
}

QString deleteUnit(const QString &name)
{
    return inOperation([&](Operation &op) { return remove(op, name); }, deleteRefused(name));
}

} // namespace credit_units
