/*
 * Reads stay-history rows together with their settled extras in one query and appends them to a
 * data store. The SQL gives every row of a guest and room pair the same sums, and appendWithExtras
 * then keeps them on the first row of each pair. Which row is first follows from the caller's sort
 * order.
 */
#include "hotel/history_rows_extras.h"

#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"

#include <QSet>
#include <utility>

namespace history_rows {

namespace {

const QString kGuest = QStringLiteral("krbh");
const QString kRoom = QStringLiteral("fjmc");
const QStringList kExtras{QStringLiteral("dhf"), QStringLiteral("cyf"), QStringLiteral("zf")};

// The chosen rows, and the settled extras of their guest and room pairs summed once per pair
// (driven from the pairs, so only their charge lines are read).
QString select(const QString &where, const QString &orderBy)
{
    // DISTINCT matters: a guest with two stays in one room would otherwise join each charge line
    // twice and double the sums. The LEFT JOIN keeps stays without settled extras. The
    // two-argument arg() fills both places in one pass, so a "%2" inside `where` is not replaced.
    return QStringLiteral(
               "WITH chosen AS ("
               " SELECT 房间名称 AS fjmc, 规格名称, 客人编号 AS krbh, 姓名, 开房处理服务员, 退房处理服务员, 入住时间,"
               " 退房时间, 预住天数, 实住天数, 折扣, 预定价格, ROUND(应付价格, 2) AS 应付价格, 已结账, 说明, 记价方式,"
               " 历史编号, 已提成, 预付款, 床位使用数, 结帐时间"
               " FROM 客房客人入住历史表 WHERE %1),"
               " extras AS ("
               " SELECT a.客人编号, a.房间名称, ROUND(SUM(a.电话费), 2) AS dhf, ROUND(SUM(a.餐饮费), 2) AS cyf,"
               " ROUND(SUM(a.杂费), 2) AS zf"
               " FROM (SELECT DISTINCT krbh, fjmc FROM chosen) p"
               " JOIN 附加费用表 a ON a.客人编号 = p.krbh AND a.房间名称 = p.fjmc AND a.结账 = 1"
               " GROUP BY a.客人编号, a.房间名称)"
               " SELECT c.*, e.dhf, e.cyf, e.zf FROM chosen c"
               " LEFT JOIN extras e ON e.客人编号 = c.krbh AND e.房间名称 = c.fjmc"
               " ORDER BY %2")
        .arg(where, orderBy);
}

} // namespace

bool appendWithExtras(Transaction &t, const QString &where, const QVariantList &binds, const QString &orderBy,
                      dw::DataStore &store)
{
    const QList<Row> stays = t.select(select(where, orderBy), binds);
    // Checked before the first insertRow, so a failed read leaves the store as it was.
    if (t.sqlcode == -1)
        return false;
    const dw::Definition &d = store.definition();
    QSet<std::pair<QString, QString>> extrasShown;
    for (const Row &stay : stays) {
        const int row = store.insertRow();
        for (const dw::Column &column : d.columns()) {
            if (!kExtras.contains(column.name))
                store.setItem(row, column.name, stay.value(column.name));
        }
        const std::pair<QString, QString> pair{stay.text(kGuest), stay.text(kRoom)};
        const bool first = !extrasShown.contains(pair);
        extrasShown.insert(pair);
        // Later rows of a pair get zero: with a dhf of 5.00 and two stays, the rows show 5.00 and
        // 0, and the column totals 5.00 instead of 10.00.
        for (const QString &extra : kExtras)
            store.setItem(row, extra, QVariant::fromValue(first ? stay.money(extra) : Money()));
    }
    return true;
}

} // namespace history_rows
