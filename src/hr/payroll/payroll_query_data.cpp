/*
 * Defines the layout of the payroll query, a sheet of one month with a title, a month line and a
 * summary row, and words the month line. Small helpers give columns, header texts and summary
 * fields their common settings, and the layout strings them together. The item columns start
 * hidden under placeholder headings, so the sheet shows them only once the opener has named them.
 */
#include "hr/payroll/payroll_query_data.h"

#include "hr/payroll/payroll_sheet.h"
#include "platform/dw_definition.h"

namespace payroll_query {

namespace {

// Column names are plain ASCII, hence Latin-1; headings are Chinese and have to be decoded as
// UTF-8.
dw::Column text(const char *name, const char *heading, int limitBytes, int width)
{
    return dw::Column(QLatin1String(name)).heading(QString::fromUtf8(heading)).width(width).editable(limitBytes);
}

dw::Column amount(const QString &name, const QString &heading)
{
    return dw::Column(name, dw::Type::Decimal).heading(heading).width(80).editable();
}

dw::Text headerText(const char *name, const QString &design, int points, bool bold)
{
    dw::Text t;
    t.name = QLatin1String(name);
    t.text = design;
    t.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    t.font.setPointSize(points);
    t.font.setBold(bold);
    return t;
}

// The field is tied to a column by name instead of a position of its own, so `column` has to be
// one the layout contains.
dw::Computed underColumn(const char *name, dw::Expression expression, const char *column)
{
    dw::Computed c;
    c.name = QLatin1String(name);
    c.band = dw::Band::Summary;
    c.expression = std::move(expression);
    c.underColumn = QLatin1String(column);
    return c;
}

dw::Definition layout()
{
    dw::Definition d(QStringLiteral("d_rsgzbcx"));
    // The item columns are appended from kItemColumns, the same bound as the loop that adds them
    // to the layout, so query and layout stay in step.
    QString columns = QStringLiteral("u_id, nd, yf, ygbh, xm, bm");
    for (int k = 1; k <= payroll::kItemColumns; ++k)
        columns += QStringLiteral(", ") + payroll::ItemColumns::column(k);
    d.select(QStringLiteral("SELECT %1, hj FROM u_rsgzb WHERE nd = :a_nd AND yf = :a_yf ORDER BY u_id").arg(columns),
             {QStringLiteral("a_nd"), QStringLiteral("a_yf")});
    d.column(dw::Column(QStringLiteral("u_id"), dw::Type::Long).hidden())
        .column(dw::Column(QStringLiteral("nd")).hidden())
        .column(dw::Column(QStringLiteral("yf")).hidden())
        .column(text("ygbh", "员工编号", 10, 80))
        .column(text("xm", "姓名", 16, 80))
        .column(text("bm", "部门", 36, 110))
        .column(amount(QStringLiteral("hj"), QStringLiteral("合计")));
    // The placeholders stay until the items name the columns at opening.
    for (int k = 1; k <= payroll::kItemColumns; ++k)
        d.column(amount(payroll::ItemColumns::column(k), QStringLiteral("Xm%1").arg(k)).hidden());
    d.text(headerText("t_2", QStringLiteral("工  资  表"), 14, true))
        .text(headerText("t_3", QStringLiteral("工资月份:"), 9, false));
    // The label's expression ignores its scope and gives a fixed text under bm, while the sum of
    // hj stands under its own column.
    d.computed(underColumn("t_1", [](const dw::Scope &) -> QVariant { return QStringLiteral("合计:"); }, "bm"))
        .computed(underColumn("compute_1", dw::sum(QStringLiteral("hj")), "hj"));
    return d;
}

} // namespace

const dw::Definition &d_rsgzbcx()
{
    static const dw::Definition d = layout();
    return d;
}

// Year and month are joined without a separator: 2024 and "3" give "工资月份:202403", 2024 and "12"
// give "工资月份:202412". An empty month adds nothing.
QString monthLine(const payroll::Period &period)
{
    // Only a one-character month gets its leading "0".
    const QString month = period.month.size() == 1 ? QLatin1Char('0') + period.month : period.month;
    return QStringLiteral("工资月份:") + period.year + month;
}

} // namespace payroll_query
