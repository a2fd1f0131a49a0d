#include "app/first_use_data.h"

#include "hotel/shift_start.h"
#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/settings.h"
#include "platform/text.h"

namespace first_use {

bool record(Operation &op, const QString &passwordDigest, const QDateTime &now)
{
    const QString failText = QStringLiteral("保存系统初次引导信息出错！");
    // Only a database still unused takes the mark: another PC may have finished its first use meanwhile.
    if (!op.executeChanging(QStringLiteral("UPDATE 系统设置表 SET 整型值 = 1, 时间值 = ? WHERE 编号 = 3 AND 整型值 = 0"),
                            {now.date()}, failText, kDoneElsewhere)
        || !op.execute(QStringLiteral("UPDATE 操作员工表 SET 密码 = ? WHERE 姓名 = ?"), {passwordDigest, kAdministrator},
                       failText))
        return false;
    // The first terminal, registered, with the administrator on duty; a database without its
    // row keeps it missing.
    if (!op.execute(QStringLiteral("UPDATE u_zdszb SET zc = '是', zby = ? WHERE zdh = ?"), {kAdministrator, kFirstTerminal},
                    failText))
        return false;
    return shift_start::begin(op, kFirstTerminal, kAdministrator, now, failText);
}

bool initialise(const QString &password)
{
    Operation op(db::sqlca());
    if (!record(op, text::passwordDigest(password), f_getdate()) || !op.commit(QStringLiteral("保存系统初次引导信息出错！")))
        return false;
    setTerminalName(kFirstTerminal);
    return true;
}

} // namespace first_use
