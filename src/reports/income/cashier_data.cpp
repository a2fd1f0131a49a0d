/*
 * Adds up settled guests' payments into one report row per operator. The database only filters and
 * sorts; build() does the grouping itself, reading guests in departure order and using a hash from
 * operator name to row number to find the row to add to. columnOf() picks the amount column, and
 * its names must agree with kAmounts and the columns layout() declares. The definition is built
 * once and shared by later calls.
 */
#include "reports/income/cashier_data.h"

#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/report_layout_parts.h"

#include <QHash>

namespace cashier {

namespace {

const QString kOperator = QStringLiteral("yyy");
const QString kReportName = QStringLiteral("客房收银员收银汇总报表");
const QString kGeneral = QStringLiteral("[general]");

// The column of each payment kind; another kind has none.
QString columnOf(const QVariant &kind)
{
    // A null kind would convert to 0 and end in the default branch too; the test makes the case
    // explicit.
    if (kind.isNull())
        return {};
    switch (kind.toInt()) {
    case 1: return QStringLiteral("xj");
    case 6: return QStringLiteral("ykt");
    case 2: return QStringLiteral("qd");
    case 5: return QStringLiteral("yhk");
    case 7: return QStringLiteral("lh");
    default: return {};
    }
}

// The order matters: layout() pairs these by index with compute_1 to compute_5, so compute_3 sums
// qd. A name added here needs a matching entry in totals, or the loop there reads past its end.
const QStringList kAmounts{QStringLiteral("xj"), QStringLiteral("ykt"), QStringLiteral("qd"), QStringLiteral("yhk"),
                           QStringLiteral("lh")};

const QString kSelect = QStringLiteral(
    "SELECT 付费方式, 离开处理服务员, ROUND(实付款, 2) AS 实付款 FROM 客人信息表"
    " WHERE 离开时间 BETWEEN ? AND ? AND 离开 = 1 ORDER BY 离开时间, 客人编号");

using layout_parts::arial;

// x, y and width are in layout units and are converted; the height of 22 is already in pixels.
dw::Text placed(const char *name, const QString &design, int x, int y, int width, const QFont &font)
{
    return layout_parts::placedText(name, design,
                                    QRectF(units::toPixelsX(x), units::toPixelsY(y), units::toPixelsX(width), 22),
                                    Qt::AlignLeft, font);
}

dw::Definition layout()
{
    struct Shown {
        const char *name;
        const char *heading;
        int widthUnits;
    };
    constexpr Shown kColumns[] = {{"yyy", "营业员", 832}, {"xj", "现金", 448}, {"ykt", "一卡通", 443},
                                  {"qd", "签单", 434},    {"yhk", "银行卡", 379}, {"lh", "联合", 389}};
    dw::Definition d(QStringLiteral("d_jzfs"));
    d.font(arial(10));
    for (const Shown &c : kColumns) {
        const QString name = QLatin1String(c.name);
        // Only the operator column holds text; the others must be decimal to be summed.
        const dw::Type type = name == kOperator ? dw::Type::String : dw::Type::Decimal;
        d.column(dw::Column(name, type).heading(QString::fromUtf8(c.heading)).display(kGeneral).width(
            units::toPixelsX(c.widthUnits)));
    }
    d.text(placed("t_5", kReportName, 421, 64, 1856, arial(12, true)))
        .text(placed("t_2", QStringLiteral("报表时间："), 5, 160, 1161, arial(9)))
        .text(placed("t_3", QStringLiteral("打印时间："), 2217, 164, 759, arial(9)));
    d.computed(layout_parts::totalLabel(kOperator));
    const char *const totals[] = {"compute_1", "compute_2", "compute_3", "compute_4", "compute_5"};
    for (int i = 0; i < kAmounts.size(); ++i)
        d.computed(layout_parts::sumUnder(totals[i], kAmounts.at(i), QStringLiteral("[GENERAL]")));
    return d;
}

} // namespace

const dw::Definition &d_jzfs()
{
    static const dw::Definition d = layout();
    return d;
}

bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store)
{
    store.reset();
    reports::setHeader(store, {QStringLiteral("t_5"), QStringLiteral("t_3"), QStringLiteral("t_2")}, heading, kReportName,
                       span);
    const QList<Row> guests = t.select(kSelect, {span.start, span.end});
    if (t.sqlcode == -1)
        return false;
    // Row numbers are valid only for this fill, so the map starts empty together with the reset
    // store.
    QHash<QString, int> rowOf;
    for (const Row &guest : guests) {
        const QString name = guest.text(QStringLiteral("离开处理服务员"));
        // value() gives 0 for a name not met yet, which works as "no row" because rows are
        // numbered from 1.
        int row = rowOf.value(name);
        if (row == 0) {
            row = store.insertRow();
            rowOf.insert(name, row);
            store.setItem(row, kOperator, name);
            // Start every amount at zero, so the addition below has a value to read and unused
            // kinds show 0 rather than blank.
            for (const QString &amount : kAmounts)
                store.setItem(row, amount, QVariant::fromValue(Money()));
        }
        const QString column = columnOf(guest.value(QStringLiteral("付费方式")));
        if (column.isEmpty())
            continue;
        // Running sum: guests of kind 1 paying 100.00 and then 50.50 leave xj at 150.50.
        const Money paid = store.itemMoney(row, column) + guest.money(QStringLiteral("实付款"));
        store.setItem(row, column, QVariant::fromValue(paid));
    }
    return true;
}

} // namespace cashier
