/*
 * Reads the stays and guest accounts that the guest trees list, and reports a failed read to the
 * operator. Each reader runs one query and turns its rows into entries by column position, so the
 * select order must match the struct. Success or failure stays in the transaction, so
 * toldReadFailure has to be asked before another statement runs on it.
 */
#include "hotel/stay_guests.h"

#include "platform/messagebox.h"
#include "platform/transaction.h"

namespace stay_guests {

namespace {

// 客人信息表.性别 "1" is a man; anything else, or no guest row (NULL), is not.
bool isMale(const QVariant &sex)
{
    return !sex.isNull() && sex.toString() == QLatin1String("1");
}

// The accounts of a query giving guest number, name and sex, in its order.
QList<Account> readAccounts(Transaction &t, const QString &sql)
{
    QList<Account> accounts;
    t.selectEach(sql, {}, [&accounts](const QStringList &, QVector<QVariant> &values) {
        accounts << Account{values.value(0).toString(), values.value(1).toString(), isMale(values.value(2))};
    });
    return accounts;
}

} // namespace

QList<Entry> read(Transaction &t, List list)
{
    // The left join keeps a stay whose guest has no row; its sex is then null and it shows as not
    // male. Both texts end in a space because the ORDER BY is appended.
    const QString stays = list == List::InHouse
        ? QStringLiteral("SELECT s.房间名称, s.客人编号, g.性别 FROM 客房客人入住表 s "
                         "LEFT JOIN 客人信息表 g ON g.客人编号 = s.客人编号 ")
        : QStringLiteral("SELECT s.房间名称, s.客人编号, g.性别 FROM 客房客人入住历史表 s "
                         "LEFT JOIN 客人信息表 g ON g.客人编号 = s.客人编号 WHERE s.已结账 = 0 ");
    QList<Entry> entries;
    t.selectEach(stays + QStringLiteral("ORDER BY s.房间名称, s.客人编号"), {},
                 [&entries](const QStringList &, QVector<QVariant> &values) {
                     entries << Entry{values.value(0).toString(), values.value(1).toString(), isMale(values.value(2))};
                 });
    return entries;
}

bool toldReadFailure(const Transaction &t)
{
    if (t.sqlcode != -1)
        return false;
    msg::messageBox(kReadFailedTitle, t.failureReason(kReadFailed), msg::Icon::StopSign);
    return true;
}

QList<Account> openAccounts(Transaction &t)
{
    return readAccounts(t, QStringLiteral("SELECT 客人编号, 姓名, 性别 FROM 客人信息表 WHERE 离开 = 0 ORDER BY 客人编号"));
}

QList<Account> unsettledAccounts(Transaction &t)
{
    // DISTINCT works before the join, so a guest with three unsettled rows is listed once.
    return readAccounts(t, QStringLiteral("SELECT h.客人编号, g.姓名, g.性别 FROM (SELECT DISTINCT 客人编号 FROM 客房客人入住历史表 "
                                          "WHERE 已结账 = 0) h LEFT JOIN 客人信息表 g ON g.客人编号 = h.客人编号"));
}

} // namespace stay_guests
