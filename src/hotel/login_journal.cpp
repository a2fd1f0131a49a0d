/*
 * Inserts the row through the caller's operation and leaves the commit to that caller.
 */
#include "hotel/login_journal.h"

#include "platform/clock.h"
#include "platform/operation.h"

namespace login_journal {

bool write(Operation &op, Event event, const QString &operatorName, qint64 power, const QString &failText)
{
    return write(op, event, operatorName, power, f_getdate(), failText);
}

bool write(Operation &op, Event event, const QString &operatorName, qint64 power, const QDateTime &at,
           const QString &failText)
{
    // The event is stored as its integer, so changing the enum's numbers would change what the
    // existing rows mean.
    return op.execute(QStringLiteral("INSERT INTO 员工登录表 (登录事件, 登录时间, 员工名称, 登录权限) VALUES (?, ?, ?, ?)"),
                      {int(event), at, operatorName, power}, failText);
}

} // namespace login_journal
