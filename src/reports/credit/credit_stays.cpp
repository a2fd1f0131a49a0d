#include "reports/credit/credit_stays.h"

#include "platform/transaction.h"

#include <QHash>
#include <QPair>
#include <QSet>

namespace credit_stays {

namespace {

using Key = QPair<QString, QString>;  // guest number, room

const QString kSettled = QStringLiteral(
    "FROM 客房客人入住历史表 h JOIN 客人信息表 g ON g.客人编号 = h.客人编号 "
    "WHERE h.结帐时间 BETWEEN ? AND ? AND g.签单部门 <> '' ");

// Ordered by an expression of 历史编号, not the column itself: the embedded database would
// otherwise read the whole history in its key order, sparing the sort, wherever its sampled
// statistics put more rows under the check-out time index than in the table.
const QString kStays = QStringLiteral("SELECT h.客人编号, h.房间名称, h.应付价格, g.签单部门 ") + kSettled
        + QStringLiteral("ORDER BY +h.历史编号");

// The charge lines of the stays' guests and rooms, summed by table (0 杂费详单表, 1 u_dhfqd,
// 2 u_cyfqd) and guest and room in one grouped statement over the pairs: sundries other than the
// three items, the three items, and every sundry line; telephone and dining lines.
QString chargeSums()
{
    const auto sum = [](const char *condition) {
        return QStringLiteral("ROUND(SUM(CASE WHEN %1 THEN x.je END), 2)").arg(QString::fromUtf8(condition));
    };
    const QString sundries = QStringList{sum("x.xmmc NOT IN ('商务费', '会场费', '超市费')"), sum("x.xmmc = '商务费'"),
                                         sum("x.xmmc = '会场费'"), sum("x.xmmc = '超市费'"),
                                         QStringLiteral("ROUND(SUM(x.je), 2)")}
                                 .join(QStringLiteral(", "));
    const auto lines = [](int kind, const char *table) {
        return QStringLiteral(" UNION ALL SELECT %1, p.krbh, p.fjh, NULL, NULL, NULL, NULL, ROUND(SUM(x.je), 2)"
                              " FROM p JOIN %2 x ON x.krbh = p.krbh AND x.fjh = p.fjh GROUP BY p.krbh, p.fjh")
            .arg(kind)
            .arg(QString::fromUtf8(table));
    };
    return QStringLiteral("WITH p AS (SELECT DISTINCT h.客人编号 AS krbh, h.房间名称 AS fjh ") + kSettled
        + QStringLiteral(") SELECT 0, p.krbh, p.fjh, %1 FROM p JOIN 杂费详单表 x ON x.krbh = p.krbh AND x.fjh = p.fjh"
                         " GROUP BY p.krbh, p.fjh")
              .arg(sundries)
        + lines(1, "u_dhfqd") + lines(2, "u_cyfqd");
}

} // namespace

const QString &staysSelect()
{
    return kStays;
}

bool read(Transaction &t, const reports::Span &span, QList<Stay> &stays)
{
    stays.clear();
    QList<Key> keys;
    const bool staysRead = t.selectEach(kStays, span.binds(), [&](const QStringList &, QVector<QVariant> &v) {
        keys << Key(v.at(0).toString(), v.at(1).toString());
        stays << Stay{v.at(3).toString(), Money::fromVariant(v.at(2)), {}};
    });
    if (!staysRead)
        return false;
    QHash<Key, Charges> charges;
    const bool chargesRead = t.selectEach(chargeSums(), span.binds(), [&charges](const QStringList &, QVector<QVariant> &v) {
        Charges &c = charges[Key(v.at(1).toString(), v.at(2).toString())];
        switch (v.at(0).toInt()) {
        case 0:
            c.sundry = Money::fromVariant(v.at(3));
            c.business = Money::fromVariant(v.at(4));
            c.meeting = Money::fromVariant(v.at(5));
            c.supermarket = Money::fromVariant(v.at(6));
            c.allSundry = Money::fromVariant(v.at(7));
            break;
        case 1:
            c.phone = Money::fromVariant(v.at(7));
            break;
        default:
            c.dining = Money::fromVariant(v.at(7));
        }
    });
    if (!chargesRead)
        return false;
    QSet<Key> counted;
    for (int i = 0; i < stays.size(); ++i) {
        if (!counted.contains(keys.at(i))) {
            counted.insert(keys.at(i));
            stays[i].charges = charges.value(keys.at(i));
        }
    }
    return true;
}

} // namespace credit_stays
