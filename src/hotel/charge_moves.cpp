#include "hotel/charge_moves.h"

#include "platform/operation.h"

namespace charge_moves {

namespace {

const QString kOpenSums = QStringLiteral("电话费, 餐饮费, 杂费, yjdhf, yjcyf, yjzf");

// Adds the source's open row into the target's, column by column, read in the statement; an
// empty sum counts as 0, and the sums are rounded to the cent so that they stay exact on servers
// that keep them as floating point.
QString addOpenRowSql()
{
    QStringList sets;
    for (const QString &column : kOpenSums.split(QStringLiteral(", "))) {
        sets << QStringLiteral("%1 = round(COALESCE(%1, 0) + COALESCE((SELECT s.%1 FROM 附加费用表 s WHERE s.附加编号 = ?), 0), 2)")
                    .arg(column);
    }
    return QStringLiteral("UPDATE 附加费用表 SET ") + sets.join(QStringLiteral(", "))
        + QStringLiteral(" WHERE 客人编号 = ? AND 房间名称 = ? AND 结账 = 0");
}

bool moveOpenRow(Operation &op, const Move &m, const QString &failText)
{
    const auto open = op.selectOne(QStringLiteral("SELECT 附加编号 FROM 附加费用表 WHERE 客人编号 = ? AND 房间名称 = ? AND 结账 = 0"),
                                   {m.from.guest, m.from.room}, failText);
    if (op.failed())
        return false;
    if (!open)
        return true;
    const QVariant key = open->value(QStringLiteral("附加编号"));
    QVariantList addBinds;
    for (int i = 0; i < 6; ++i)
        addBinds << key;
    addBinds << m.to.guest << m.to.room;
    // The open row becomes the target's when the target has none (nothing is left then); else it
    // is added and goes.
    bool moved = false;
    if (!op.addOrInsert(addOpenRowSql(), addBinds,
                        QStringLiteral("UPDATE 附加费用表 SET 客人编号 = ?, 房间名称 = ? WHERE 附加编号 = ?"),
                        {m.to.guest, m.to.room, key}, failText, &moved))
        return false;
    return moved
        || op.execute(QStringLiteral("DELETE FROM 附加费用表 WHERE 附加编号 = ? AND 客人编号 = ? AND 房间名称 = ?"),
                      {key, m.from.guest, m.from.room}, failText);
}

} // namespace

bool move(Operation &op, const Move &m, const QString &failText)
{
    if (m.from.guest == m.to.guest && m.from.room == m.to.room)
        return true;
    const QString moveRows = QStringLiteral("UPDATE 附加费用表 SET 客人编号 = ?, 房间名称 = ? WHERE 客人编号 = ? AND 房间名称 = ? AND ");
    const QVariantList rowBinds{m.to.guest, m.to.room, m.from.guest, m.from.room};
    if (m.targetUnopened && !m.openOnly) {
        if (!op.execute(moveRows + QStringLiteral("结账 IS NOT NULL"), rowBinds, failText))
            return false;
    } else if (!moveOpenRow(op, m, failText)
               || (!m.openOnly && !op.execute(moveRows + QStringLiteral("结账 <> 0"), rowBinds, failText))) {
        return false;
    }
    for (const QString &table : {QStringLiteral("u_dhfqd"), QStringLiteral("u_cyfqd"), QStringLiteral("杂费详单表")}) {
        const bool named = !m.toName.isEmpty() && table == QStringLiteral("杂费详单表");
        QString sql = QStringLiteral("UPDATE %1 SET krbh = ?, fjh = ?%2 WHERE krbh = ? AND fjh = ?")
                          .arg(table, named ? QStringLiteral(", krxm = ?") : QString());
        QVariantList binds{m.to.guest, m.to.room};
        if (named)
            binds << m.toName;
        binds << m.from.guest << m.from.room;
        if (m.openOnly) {
            // A line posted by the time a row of the guest and room was settled is that row's.
            sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM 附加费用表 s WHERE s.客人编号 = ? AND s.房间名称 = ? "
                                  "AND s.结账 <> 0 AND s.结账日期 >= %1.rq)")
                       .arg(table);
            binds << m.from.guest << m.from.room;
        }
        if (!op.execute(sql, binds, failText))
            return false;
    }
    return true;
}

} // namespace charge_moves
