#include "locks/door_cards/lock_drivers.h"

#include "locks/door_cards/lock_kinds.h"
#include "locks/door_cards/simulated_locks.h"

namespace door_cards {

QString lockStatusText(int code)
{
    static const char *const texts[] = {
        "成功", "卡已发行", "门锁数据库不存在", "房间不存在", "日期时间错误", "门锁服务器不存在",
        "用户不存在", "数据访问组件不存在", "记录未找到", "门锁通讯错误", "未设置授权",
        "授权错误", "门锁类型错误", "门锁数据库连接错误", "读卡器未连接或读卡器上没有卡", "未知错误",
    };
    const int count = int(sizeof texts / sizeof texts[0]);
    return QString::fromUtf8(texts[code >= 0 && code < count ? code : lock_status::unknown_error]);
}

const QVector<DriverSet> &driverTable()
{
    static const QVector<DriverSet> table = {
        {"simulated", [] () -> IcCardReader & { return simulated::icCardReader(); },
         [] () -> LockServer & { return simulated::lockServer(); },
         [] () -> CardEncoder & { return simulated::cardEncoder(); }},
    };
    return table;
}

const DriverSet *chosenDrivers(QString *failure)
{
    return lockKind(failure) ? &driverTable().first() : nullptr;
}

} // namespace door_cards
