#include "settings/database/cleanup_data.h"

#include "platform/operation.h"
#include "platform/report_span.h"

namespace cleanup {

const QList<Target> &targets()
{
    static const QList<Target> list{
        {"cbx_1", QStringLiteral("客房费用"), QStringLiteral("客房客人入住历史表"), QStringLiteral("退房时间"),
         QStringLiteral("已结账 = 1")},
        {"cbx_2", QStringLiteral("消费收银"), QStringLiteral("u_xfsyb"), QStringLiteral("rq"), {}},
        {"cbx_3", QStringLiteral("挂帐信息"), QStringLiteral("签单结账表"), QStringLiteral("结账日期"),
         QStringLiteral("已结账 = 1")},
        {"cbx_4", QStringLiteral("客人信息"), QStringLiteral("客人信息表"), QStringLiteral("离开时间"),
         QStringLiteral("离开 = 1")},
        {"cbx_5", QStringLiteral("杂费详单"), QStringLiteral("杂费详单表"), QStringLiteral("rq"), {}},
        {"cbx_6", QStringLiteral("物品寄存"), QStringLiteral("物品寄存表"), QStringLiteral("取回时间"),
         QStringLiteral("已取回 = 1")},
    };
    return list;
}

bool deleteFinished(Operation &op, const QList<int> &chosen, const reports::Span &span)
{
    for (int index : chosen) {
        const Target &target = targets().at(index);
        QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 BETWEEN ? AND ?").arg(target.table, target.dateColumn);
        if (!target.condition.isEmpty())
            sql += QStringLiteral(" AND ") + target.condition;
        if (!op.execute(sql, span.binds(), QStringLiteral("数据清理出现如下错误：")))
            return false;
    }
    return true;
}

} // namespace cleanup
