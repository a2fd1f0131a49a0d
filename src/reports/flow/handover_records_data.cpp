/*
 * Lists the handover records by optional filters and saves edits made to them. retrieve() builds
 * its select from the fragments below, and save() writes the store back through the update table
 * declared in dw_search_affair(), once the level's finance right is confirmed. shiftOperators()
 * stands apart and supplies the names of operators whose level has 权限位1 set.
 */
#include "reports/flow/handover_records_data.h"

#include "hotel/session.h"
#include "platform/dw_store.h"
#include "platform/operation.h"
#include "platform/transaction.h"
#include "uikit/report_layout_parts.h"

#include <QSet>

namespace handover_records {

namespace {

using dw::Type;
using layout_parts::shown;

// The condition 1 = 1 lets every filter be appended with a leading AND, whichever of them come.
// The alias type is the name the definition uses for 交缴方式.
const QString kSelect = QStringLiteral(
    "SELECT 交缴编号, 交缴时间, 交缴方式 AS type, 交班人员, 接班人员, 预付款, 营业款, 说明 FROM 交缴接表 WHERE 1 = 1");
const QString kOfKind = QStringLiteral(" AND 交缴方式 = :kind");
const QString kOfSpan = QStringLiteral(" AND 交缴时间 BETWEEN :day1 AND :day2");
const QString kOfOperator = QStringLiteral(" AND 交班人员 = :name");

} // namespace

const dw::Definition &dw_search_affair()
{
    // The number, time and kind are marked as not updated, which leaves the five editable columns
    // to be written. The number is the key that finds a row again in the table.
    static const dw::Definition d = dw::Definition(QStringLiteral("dw_search_affair"))
        .select(kSelect, {QStringLiteral("kind"), QStringLiteral("day1"), QStringLiteral("day2"), QStringLiteral("name")})
        .column(shown("交缴编号", "编号", Type::Long, 60).notUpdated())
        .column(shown("交缴时间", "时间", Type::DateTime, 140).display(QStringLiteral("yyyy-mm-dd hh:mm:ss")).notUpdated())
        .column(shown("type", "操作", Type::Long, 60)
                    .codeTable(dw::CodeTable{{qint64(kHandOver), QStringLiteral("交接")},
                                             {qint64(kHandUp), QStringLiteral("上缴")},
                                             {qint64(kHandDown), QStringLiteral("下放")},
                                             {qint64(kCorrection), QStringLiteral("修改")}})
                    .align(Qt::AlignLeft | Qt::AlignVCenter)
                    .notUpdated())
        .column(shown("交班人员", "交班员工", Type::String, 80).editable(20))
        .column(shown("接班人员", "接班/账务", Type::String, 80).editable(20))
        .column(shown("预付款", "预付款", Type::Decimal, 90).display(QStringLiteral("[general]")).editable())
        .column(shown("营业款", "营业款/金额", Type::Decimal, 100).display(QStringLiteral("￥#,##0.00")).editable())
        .column(shown("说明", "说明", Type::String, 260).editable(200))
        .updateTable(QStringLiteral("交缴接表"), {QStringLiteral("交缴编号")}, QStringLiteral("交缴编号"))
        .guardedByReadValues();
    return d;
}

bool retrieve(Transaction &t, const Filter &filter, dw::DataStore &store)
{
    QString sql = kSelect;
    // The values stand in the order of the declared arguments kind, day1, day2, name, and all four
    // places stay filled even if a condition is missing. A filter by kind and operator gives kind,
    // null, null, name, while the SQL mentions only :kind and :name.
    QVariantList values{QVariant(qint64(filter.kind.value_or(0))), QVariant(), QVariant(), filter.operatorName};
    if (filter.kind)
        sql += kOfKind;
    if (filter.span) {
        sql += kOfSpan;
        const QVariantList bounds = filter.span->binds();
        values[1] = bounds.value(0);
        values[2] = bounds.value(1);
    }
    // An empty name means the records of every operator; with no filter set at all, the whole
    // table is listed.
    if (!filter.operatorName.isEmpty())
        sql += kOfOperator;
    // The text is built anew from kSelect on each call, so conditions of an earlier search do not
    // linger in the store.
    store.setSqlSelect(sql);
    if (store.retrieve(t, values) < 0) {
        store.reset();
        return false;
    }
    return true;
}

std::optional<QStringList> shiftOperators(Transaction &t)
{
    const QList<Row> rows = t.select(QStringLiteral(
        "SELECT o.姓名 FROM 操作员工表 o JOIN 权限等级表 r ON r.等级名称 = o.等级名称 WHERE r.权限位1 = 1"));
    // No value stands for a failed read, an empty list for a read that found no operator; callers
    // have to tell them apart.
    if (t.sqlcode == -1)
        return std::nullopt;
    QStringList names;
    QSet<QString> seen;
    for (const Row &row : rows) {
        const QString name = row.value(0).toString().trimmed();
        // The list keeps the order of the read, and the set only drops repeats. Names are compared
        // after trimming, so "A" and "A " give one entry.
        if (!seen.contains(name)) {
            seen.insert(name);
            names << name;
        }
    }
    return names;
}

bool save(Operation &op, const QString &level, dw::DataStore &store)
{
    const std::optional<session::Rights> rights = session::readRights(op.transaction(), level);
    // Missing rights have two causes: a sqlcode of -1 reports the database error, and otherwise
    // the level simply has no rights to read and is refused like one without the finance right.
    if (!rights) {
        if (op.transaction().sqlcode == -1)
            return op.failWithDatabaseText(QString());
        return op.fail(kNoFinanceRight);
    }
    if (!rights->granted(kFinanceRight))
        return op.fail(kNoFinanceRight);
    // Reached only with the right granted, so a refused save leaves the table untouched.
    return store.update(op, QString());
}

} // namespace handover_records
