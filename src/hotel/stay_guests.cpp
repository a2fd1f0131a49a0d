#include "hotel/stay_guests.h"

#include "platform/transaction.h"

namespace stay_guests {

QList<Entry> read(Transaction &t, List list)
{
    const QString stays = list == List::InHouse
        ? QStringLiteral("SELECT s.房间名称, s.客人编号, g.性别 FROM 客房客人入住表 s "
                         "LEFT JOIN 客人信息表 g ON g.客人编号 = s.客人编号 ")
        : QStringLiteral("SELECT s.房间名称, s.客人编号, g.性别 FROM 客房客人入住历史表 s "
                         "LEFT JOIN 客人信息表 g ON g.客人编号 = s.客人编号 WHERE s.已结账 = 0 ");
    QList<Entry> entries;
    t.selectEach(stays + QStringLiteral("ORDER BY s.房间名称, s.客人编号"), {},
                 [&entries](const QStringList &, QVector<QVariant> &values) {
                     Entry entry;
                     entry.room = values.value(0).toString();
                     entry.guest = values.value(1).toString();
                     entry.male = !values.value(2).isNull() && values.value(2).toString() == QLatin1String("1");
                     entries << entry;
                 });
    return entries;
}

} // namespace stay_guests
