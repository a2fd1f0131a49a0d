/*
 * Reads the operators who hold one right with a single query, then trims the names in memory and
 * drops blank and excluded ones.
 */
#include "finance/shift/shift_operators.h"

#include "platform/text.h"
#include "platform/transaction.h"

namespace shift_operators {

std::optional<QStringList> withRight(Transaction &t, int flag, const QStringList &leftOut)
{
    // The flag is spliced into the column name, as a column can't be bound as a value: 12 reads
    // 权限位12. An operator whose level has no row drops out of the join.
    const auto names = t.selectTexts(QStringLiteral("SELECT o.姓名 FROM 操作员工表 o JOIN 权限等级表 l ON l.等级名称 = o.等级名称 "
                                                    "WHERE o.禁止登录 = 0 AND l.权限位%1 = 1")
                                         .arg(flag));
    if (!names)
        return std::nullopt;
    QStringList trimmedOut;
    for (const QString &name : leftOut)
        trimmedOut << text::trimSpaces(name);
    QStringList offered;
    for (const QString &stored : *names) {
        const QString name = text::trimSpaces(stored);
        if (!name.isEmpty() && !trimmedOut.contains(name))
            offered << name;
    }
    return offered;
}

} // namespace shift_operators
