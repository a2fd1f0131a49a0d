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

const QString kStays = QStringLiteral("SELECT h.客人编号, h.房间名称, h.应付价格, g.签单部门 ") + kSettled
        + QStringLiteral("ORDER BY h.历史编号");

// One sum of a guest and room's lines of `table`, under `condition`.
QString lineSum(const char *table, const char *condition = "")
{
    return QStringLiteral("(SELECT ROUND(SUM(x.je), 2) FROM %1 x WHERE x.krbh = p.krbh AND x.fjh = p.fjh%2)")
            .arg(QString::fromUtf8(table), QString::fromUtf8(condition));
}

const QString kCharges = QStringLiteral("SELECT p.krbh, p.fjh, ")
        + QStringList{lineSum("杂费详单表", " AND x.xmmc NOT IN ('商务费', '会场费', '超市费')"),
                      lineSum("杂费详单表", " AND x.xmmc = '商务费'"), lineSum("杂费详单表", " AND x.xmmc = '会场费'"),
                      lineSum("杂费详单表", " AND x.xmmc = '超市费'"), lineSum("杂费详单表"), lineSum("u_dhfqd"),
                      lineSum("u_cyfqd")}
                  .join(QStringLiteral(", "))
        + QStringLiteral(" FROM (SELECT DISTINCT h.客人编号 AS krbh, h.房间名称 AS fjh ") + kSettled + QStringLiteral(") p");

} // namespace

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
    const bool chargesRead = t.selectEach(kCharges, span.binds(), [&charges](const QStringList &, QVector<QVariant> &v) {
        charges.insert(Key(v.at(0).toString(), v.at(1).toString()),
                       Charges{Money::fromVariant(v.at(2)), Money::fromVariant(v.at(3)), Money::fromVariant(v.at(4)),
                               Money::fromVariant(v.at(5)), Money::fromVariant(v.at(6)), Money::fromVariant(v.at(7)),
                               Money::fromVariant(v.at(8))});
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
