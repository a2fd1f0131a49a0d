/*
 * Lets the database do the grouping: kSelect returns a finished row per unit, and build() copies
 * the rows into the store in the order they arrive. layout() uses the same four column names that
 * the statement returns, and the totals are computed fields of the definition, not part of the
 * query.
 */
#include "reports/credit/unit_credit_data.h"

#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "uikit/report_layout_parts.h"

namespace unit_credit {

namespace {

using namespace layout_parts;

const QString kTitle = QStringLiteral("挂帐客人报表");

// Both sums of every unit in one pass over the span's bills; a unit is kept when either sum is a
// value other than 0 (compared in cents).
const QString kSelect = QStringLiteral(
    "SELECT d.部门名称 AS dwmc, d.负责人 AS fzr, s.wjje, s.yjje FROM 签单部门表 d"
    " JOIN (SELECT 部门名称, ROUND(SUM(CASE WHEN 已结账 = 0 THEN 签单金额 END), 2) AS wjje,"
    " ROUND(SUM(CASE WHEN 已结账 = 1 THEN 签单金额 END), 2) AS yjje"
    " FROM 签单结账表 WHERE 签单日期 BETWEEN ? AND ? AND 已结账 IN (0, 1) GROUP BY 部门名称) s"
    " ON s.部门名称 = d.部门名称"
    " WHERE CAST(ROUND(COALESCE(s.wjje, 0) * 100) AS INTEGER) <> 0"
    " OR CAST(ROUND(COALESCE(s.yjje, 0) * 100) AS INTEGER) <> 0"
    " ORDER BY d.部门名称");

dw::Definition layout()
{
    const QFont base = arial();
    // The header line is split at half of this: t_2 runs from 0 to 320 and t_3 from 320 to 640, so
    // the two share one line without overlapping.
    constexpr qreal kWidth = 640;
    using dw::Type;
    return dw::Definition(QStringLiteral("d_gzcx"))
        .font(base)
        .column(shown("dwmc", "挂帐单位", Type::String, 200))
        .column(shown("fzr", "负责人", Type::String, 120))
        .column(shown("wjje", "未结金额", Type::Decimal, 110).display(QStringLiteral("[general]")))
        .column(shown("yjje", "已结金额", Type::Decimal, 110).display(QStringLiteral("[general]")))
        .text(placedText("t_1", kTitle, QRectF(0, 4, kWidth, 28), Qt::AlignHCenter, arial(12, true)))
        .text(placedText("t_2", QStringLiteral("报表时间："), QRectF(0, 36, kWidth / 2, 22), Qt::AlignLeft, base))
        .text(placedText("t_3", QStringLiteral("打印时间："), QRectF(kWidth / 2, 36, kWidth / 2, 22), Qt::AlignRight, base))
        .computed(summaryUnder("t_5", [](const dw::Scope &) -> QVariant { return QStringLiteral("合计："); },
                               QStringLiteral("fzr")))
        .computed(sumUnder("compute_1", QStringLiteral("wjje"), QStringLiteral("[GENERAL]")))
        .computed(sumUnder("compute_2", QStringLiteral("yjje"), QStringLiteral("[GENERAL]")));
}

// Keeps SQL NULL apart from a zero sum. A CASE without ELSE makes SUM yield NULL when no bill
// matches, so a unit with 300 unpaid and no paid bill gets 300 and an empty cell, not 0.
QVariant amount(const Row &row, const QString &column)
{
    return row.isNull(column) ? QVariant() : QVariant::fromValue(row.money(column));
}

} // namespace

const dw::Definition &d_gzcx()
{
    static const dw::Definition d = layout();
    return d;
}

bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store)
{
    store.reset();
    // span.binds() has to supply the two bounds for the BETWEEN, start before end. Unpaid bills of
    // 50 and -50 with no paid one come to 0 and NULL, so the WHERE drops that unit.
    const QList<Row> units = t.select(kSelect, span.binds());
    const bool read = t.sqlcode != -1;
    if (read) {
        for (const Row &unit : units) {
            const int row = store.insertRow();
            store.setItem(row, QStringLiteral("dwmc"), unit.value(QStringLiteral("dwmc")));
            store.setItem(row, QStringLiteral("fzr"), unit.value(QStringLiteral("fzr")));
            store.setItem(row, QStringLiteral("wjje"), amount(unit, QStringLiteral("wjje")));
            store.setItem(row, QStringLiteral("yjje"), amount(unit, QStringLiteral("yjje")));
        }
    }
    // Runs after a failed read too, so the header texts stand above an empty list.
    reports::setHeader(store, {QStringLiteral("t_1"), QStringLiteral("t_3"), QStringLiteral("t_2")}, heading, kTitle,
                       span);
    return read;
}

} // namespace unit_credit
