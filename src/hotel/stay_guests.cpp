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

QList<Account> openAccounts(Transaction &t)
{
    QList<Account> accounts;
    t.selectEach(QStringLiteral("SELECT 客人编号, 姓名, 性别 FROM 客人信息表 WHERE 离开 = 0 ORDER BY 客人编号"), {},
                 [&accounts](const QStringList &, QVector<QVariant> &values) {
                     Account account;
                     account.guest = values.value(0).toString();
                     account.name = values.value(1).toString();
                     account.male = !values.value(2).isNull() && values.value(2).toString() == QLatin1String("1");
                     accounts << account;
                 });
    return accounts;
}

QList<Account> unsettledAccounts(Transaction &t)
{
    QList<Account> accounts;
    t.selectEach(QStringLiteral("SELECT h.客人编号, g.姓名, g.性别 FROM (SELECT DISTINCT 客人编号 FROM 客房客人入住历史表 "
                                "WHERE 已结账 = 0) h LEFT JOIN 客人信息表 g ON g.客人编号 = h.客人编号"),
                 {}, [&accounts](const QStringList &, QVector<QVariant> &values) {
                     Account account;
                     account.guest = values.value(0).toString();
                     account.name = values.value(1).toString();
                     account.male = !values.value(2).isNull() && values.value(2).toString() == QLatin1String("1");
                     accounts << account;
                 });
    return accounts;
}

} // namespace stay_guests
