/*
 * Lists each operator's stay counts and money handled, with one query doing the matching and
 * summing. The query groups each source by operator before joining, so an operator's openings,
 * closings and money records can't multiply each other: 3 openings and 2 closings stay 3 and 2
 * instead of becoming 6 joined rows. build() then only turns cents into Money, adds the two
 * derived figures and writes the rows in query order.
 */
#include "reports/income/operator_performance_data.h"

#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "uikit/report_layout_parts.h"

namespace operator_performance {

namespace {

// Each table is read once over the span and grouped by operator; the operators join their
// figures. Amounts are summed in cents, exact on every server.
const QString kSelect = QStringLiteral(
    "SELECT o.姓名 AS yyyxm, COALESCE(c.n, 0) AS opened_now, COALESCE(h.n, 0) AS opened_before,"
    " COALESCE(d.n, 0) AS closed, COALESCE(m.deposits, 0) AS deposit_cents, COALESCE(m.takings, 0) AS takings_cents"
    " FROM 操作员工表 o"
    " LEFT JOIN (SELECT 入住处理服务员 AS who, COUNT(*) AS n FROM 客房客人入住表"
    " WHERE 入住时间 BETWEEN ? AND ? GROUP BY 入住处理服务员) c ON c.who = o.姓名"
    " LEFT JOIN (SELECT 开房处理服务员 AS who, COUNT(*) AS n FROM 客房客人入住历史表"
    " WHERE 入住时间 BETWEEN ? AND ? GROUP BY 开房处理服务员) h ON h.who = o.姓名"
    " LEFT JOIN (SELECT 退房处理服务员 AS who, COUNT(*) AS n FROM 客房客人入住历史表"
    " WHERE 退房时间 BETWEEN ? AND ? GROUP BY 退房处理服务员) d ON d.who = o.姓名"
    " LEFT JOIN (SELECT 操作人员 AS who, SUM(CAST(ROUND(预付款 * 100) AS INTEGER)) AS deposits,"
    " SUM(CAST(ROUND(营业款 * 100) AS INTEGER)) AS takings FROM 期内发生明细表"
    " WHERE 发生时间 BETWEEN ? AND ? GROUP BY 操作人员) m ON m.who = o.姓名"
    " ORDER BY o.姓名");

using layout_parts::arial;

// Gives decimal columns two fixed places, so amounts line up; counts and names keep the default
// display.
dw::Column column(const char *name, const char *heading, dw::Type type, int width)
{
    dw::Column c(QString::fromLatin1(name), type);
    c.heading(QString::fromUtf8(heading)).width(width);
    if (type == dw::Type::Decimal)
        c.display(QStringLiteral("0.00"));
    return c;
}

dw::Definition layout()
{
    // Declared without text: build() writes the period for each run, as this definition is shared
    // between runs.
    dw::Text period;
    period.name = QStringLiteral("t_2");
    period.font = arial();
    return dw::Definition(QStringLiteral("d_yjcx"))
        .font(arial())
        .column(column("yyyxm", "员工姓名", dw::Type::String, 100))
        .column(column("kfcs", "开房总次数", dw::Type::Long, 84))
        .column(column("tfcs", "退房总次数", dw::Type::Long, 84))
        .column(column("skyj", "收押金总款", dw::Type::Decimal, 90))
        .column(column("skyy", "收营业总款", dw::Type::Decimal, 90))
        .column(column("zje", "收总金额", dw::Type::Decimal, 90))
        .text(period);
}

} // namespace

const dw::Definition &d_yjcx()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const dw::Definition d = layout();
    return d;
}

QString periodCaption(const reports::Span &span)
{
    // In Qt formats MM is the month and mm the minute, so the case matters. Seconds are dropped:
    // 2024-03-05 08:00:59 shows as 24-03-05 08:00.
    const QString format = QStringLiteral("yy-MM-dd hh:mm");
    return QStringLiteral("从") + span.start.toString(format) + QStringLiteral("到") + span.end.toString(format)
           + QStringLiteral("期内发生额明细");
}

bool build(Transaction &t, const reports::Span &span, dw::DataStore &store)
{
    store.reset();
    // Written before the read, so the period stands even when the query fails.
    store.setText(QStringLiteral("t_2"), periodCaption(span));
    const QVariantList bounds = span.binds();
    // The statement has four subqueries, each with its own BETWEEN pair, so the start and end are
    // bound four times, eight values in all. A subquery added or removed there must change this
    // list too.
    const QList<Row> operators = t.select(kSelect, bounds + bounds + bounds + bounds);
    // An empty list alone can't tell a failure from a table without operators, hence the check of
    // sqlcode.
    if (t.sqlcode == -1)
        return false;
    for (const Row &figures : operators) {
        // The query rounds each record to whole cents before summing, so no fraction builds up;
        // 12050 becomes 120.50 here.
        const Money deposits = Money::fromCents(figures.integer(QStringLiteral("deposit_cents")));
        const Money takings = Money::fromCents(figures.integer(QStringLiteral("takings_cents")));
        const int row = store.insertRow();
        store.setItem(row, QStringLiteral("yyyxm"), figures.text(QStringLiteral("yyyxm")));
        // Openings come from two tables: 2 current stays and 5 history rows give 7.
        store.setItem(row, QStringLiteral("kfcs"),
                      figures.integer(QStringLiteral("opened_now")) + figures.integer(QStringLiteral("opened_before")));
        store.setItem(row, QStringLiteral("tfcs"), figures.integer(QStringLiteral("closed")));
        store.setItem(row, QStringLiteral("skyj"), QVariant::fromValue(deposits));
        store.setItem(row, QStringLiteral("skyy"), QVariant::fromValue(takings));
        // Added as Money, not read from the query. Negative deposits lower it: deposits of -200.00
        // and takings of 350.00 give 150.00.
        store.setItem(row, QStringLiteral("zje"), QVariant::fromValue(deposits + takings));
    }
    return true;
}

} // namespace operator_performance
