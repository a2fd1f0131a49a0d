#include "hotel/room_charge_report.h"

#include "hotel/room_charge.h"
#include "hotel/room_charge_settings.h"
#include "platform/clock.h"
#include "platform/row.h"
#include "platform/transaction.h"

namespace room_charge {

std::optional<Money> accruedRoomFee(Transaction &t, const QString &guest, const QString &room)
{
    const auto row = t.selectOne(
        QStringLiteral("SELECT 预住天数, 预定价格, 入住时间, 记价方式 FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?"),
        {guest, room});
    if (!row || t.sqlcode != 0)
        return Money();
    return accruedRoomFee(*row, readSettings(), f_getdate());
}

std::optional<Money> accruedRoomFee(const Row &stay, const Settings &settings, const QDateTime &now)
{
    if (stay.isNull(QStringLiteral("预定价格")) || stay.isNull(QStringLiteral("入住时间")))
        return std::nullopt;

    Stay read;
    read.plannedDays = int(stay.integer(QStringLiteral("预住天数")));
    read.price = stay.money(QStringLiteral("预定价格"));
    read.checkIn = stay.dateTime(QStringLiteral("入住时间"));
    if (!stay.isNull(QStringLiteral("记价方式")))
        read.pricing = stay.text(QStringLiteral("记价方式"));
    return accruedRoomFee(read, settings, now);
}

Money accruedRoomFee(const Stay &stay, const Settings &settings, const QDateTime &now)
{
    Inputs in;
    in.stay = stay;
    in.settings = settings;
    in.now = now;
    return compute(in, Form::Report).charge;
}

Money recordedRoomFee(Transaction &t, qint64 historyNumber)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 应付价格 FROM 客房客人入住历史表 WHERE 历史编号 = ?"),
                                 {historyNumber});
    if (!row || t.sqlcode != 0)
        return Money();
    return row->money(QStringLiteral("应付价格"));
}

} // namespace room_charge
