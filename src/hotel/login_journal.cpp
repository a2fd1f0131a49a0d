#include "hotel/login_journal.h"

#include "platform/operation.h"

namespace login_journal {

bool write(Operation &op, Event event, const QString &operatorName, qint64 power, const QString &failText)
{
    const QString now = op.transaction().dialect().now();
    return op.execute(QStringLiteral("INSERT INTO 员工登录表 (登录事件, 登录时间, 员工名称, 登录权限) VALUES (?, %1, ?, ?)").arg(now),
                      {int(event), operatorName, power}, failText);
}

} // namespace login_journal
