/*
 * Sums up room revenue per room or per room type, from the settled stays checked out in a span.
 * The database does the grouping, one row per group; build appends the average price to each row
 * and sorts the finished store. Rows enter the store by position, so the selects, the column order
 * in layout and the indexes in build have to change together. Both layouts come from one function
 * and differ in name, in the leading room column and in the width of the type column.
 */
#include "reports/revenue/room_revenue_data.h"

#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "uikit/report_layout_parts.h"
#include "settings/hotel_info/hotel_info_data.h"

namespace room_revenue {

namespace {

using namespace layout_parts;

// kRoom and kType also serve as the sort keys in build, and the summary fields find their columns
// by these names.
const QString kRoom = QStringLiteral("房间名称");
const QString kType = QStringLiteral("规格名称");
const QString kAmount = QStringLiteral("应付价格");
const QString kUnits = QStringLiteral("实住天数");
const QString kStays = QStringLiteral("总人次");
const QString kAverage = QStringLiteral("均价");
const QString kMoneyFormat = QStringLiteral("￥#,##0.00");

// The settled stays checked out in the span, summed per group once, to the cent (units to the
// tenth).
const QString kFigures = QStringLiteral(
    "ROUND(SUM(应付价格), 2) AS 应付价格, ROUND(SUM(实住天数), 1) AS 实住天数, COUNT(历史编号) AS 总人次 "
    "FROM 客房客人入住历史表 WHERE 已结账 = 1 AND 退房时间 BETWEEN ? AND ? ");
// A room's stays may carry different type names; MAX keeps one of them, so the room still gets a
// single line. kFigures must stay defined above both selects, as these constants are initialised
// in order of definition.
const QString kByRoom =
    QStringLiteral("SELECT 房间名称, MAX(规格名称) AS 规格名称, ") + kFigures + QStringLiteral("GROUP BY 房间名称");
const QString kByType = QStringLiteral("SELECT 规格名称, ") + kFigures + QStringLiteral("GROUP BY 规格名称");

dw::Definition layout(const QString &name, Grouping grouping)
{
    constexpr qreal kWidth = 720;
    dw::Definition d(name);
    d.font(arial());
    const auto centred = [](dw::Column column) { return column.align(Qt::AlignCenter); };
    if (grouping == Grouping::Room)
        d.column(centred(dw::Column(kRoom).heading(QStringLiteral("房间编号")).width(120)));
    // Without a room column the type column takes over its 120, so both layouts fill kWidth: 240 +
    // 130 + 110 + 90 + 150 = 720.
    d.column(centred(dw::Column(kType).heading(QStringLiteral("规格名称")).width(grouping == Grouping::Room ? 120 : 240)))
        .column(centred(dw::Column(kAmount, dw::Type::Decimal).heading(QStringLiteral("合计金额")).display(kMoneyFormat).width(130)))
        .column(centred(dw::Column(kUnits, dw::Type::Decimal).heading(QStringLiteral("总记价单位数")).width(110)))
        .column(centred(dw::Column(kStays, dw::Type::Long).heading(QStringLiteral("总人次")).width(90)))
        .column(centred(
            dw::Column(kAverage, dw::Type::Decimal).heading(QStringLiteral("均价(元/记价单位)")).display(kMoneyFormat).width(150)));

    const auto right = Qt::AlignRight;
    const QFont plain = arial();
    const QFont bold = arial(9, true);
    // These texts are mostly placeholders that setHeader fills by name on each build; t_4 is blank
    // until then.
    d.text(placedText("t_4", QString(), QRectF(0, 4, kWidth, 28), Qt::AlignHCenter, arial(12, true)))
        .text(placedText("t_11", QStringLiteral("酒店"), QRectF(0, 36, kWidth, 22), right, bold))
        .text(placedText("t_8", QStringLiteral("电话："), QRectF(0, 58, kWidth, 22), right, plain))
        .text(placedText("t_9", QStringLiteral("传真："), QRectF(0, 80, kWidth, 22), right, plain))
        .text(placedText("t_5", QStringLiteral("报告营业期间："), QRectF(0, 102, 440, 22), Qt::AlignLeft, bold))
        .text(placedText("t_10", QStringLiteral("地址："), QRectF(440, 102, kWidth - 440, 22), right, plain))
        .text(placedText("compute_6", QStringLiteral("打印时间："), QRectF(0, 124, 240, 22), Qt::AlignLeft, plain))
        .text(placedText("t_6", QStringLiteral("制表员："), QRectF(240, 124, 240, 22), Qt::AlignHCenter, plain));

    dw::Text page;
    page.name = QStringLiteral("compute_8");
    page.band = dw::Band::Footer;
    page.alignment = Qt::AlignCenter;
    page.dynamicText = dw::pageText(QStringLiteral("共有 %2 页，当前第 %1 页"));
    d.text(page);

    // The average column has no summary field, since adding up prices per unit would give no
    // meaningful figure.
    d.computed(totalLabel(kType))
        .computed(sumUnder("compute_1", kAmount, kMoneyFormat, Qt::AlignCenter))
        .computed(sumUnder("compute_7", kUnits, QStringLiteral("[GENERAL]"), Qt::AlignCenter))
        .computed(sumUnder("compute_9", kStays, QStringLiteral("[GENERAL]"), Qt::AlignCenter));
    return d;
}

// The average price per unit, to the cent: the amount over the units, 0 when there are none.
Money averagePerUnit(const Money &amount, const Money &units)
{
    // Also keeps a zero divisor out of the division below.
    if (units.cents() <= 0)
        return Money();
    // Units are held as Money, so 2.5 units are 250 cents: an amount of 500.00 becomes 500.00 ×
    // 100 / 250 = 200.00 per unit.
    return amount.times(100, units.cents());
}

void setContactLines(Transaction &t, dw::DataStore &store)
{
    const hotel_info::ContactLines lines = hotel_info::contactLines(t);
    store.setText(QStringLiteral("t_8"), lines.phone);
    store.setText(QStringLiteral("t_9"), lines.fax);
    store.setText(QStringLiteral("t_10"), lines.address);
}

void setHeader(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store)
{
    store.setText(QStringLiteral("t_4"), heading.hotelName + QStringLiteral("客房房间汇总收益报表"));
    store.setText(QStringLiteral("t_5"), reports::businessPeriodText(span));
    store.setText(QStringLiteral("t_6"), reports::operatorText(heading.operatorName));
    store.setText(QStringLiteral("t_11"), heading.hotelName + QLatin1Char('(') + heading.hotelArea + QLatin1Char(')'));
    // Despite its name, compute_6 is declared as a plain text object, which is why it is set here
    // like the others.
    store.setText(QStringLiteral("compute_6"),
                  QStringLiteral("打印时间：") + heading.printedAt.date().toString(QStringLiteral("yyyy-MM-dd")));
    setContactLines(t, store);
}

} // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const dw::Definition &dw_statistics_room6()
{
    static const dw::Definition d = layout(QStringLiteral("dw_statistics_room6"), Grouping::Room);
    return d;
}

const dw::Definition &dw_statistics_room22()
{
    static const dw::Definition d = layout(QStringLiteral("dw_statistics_room22"), Grouping::RoomType);
    return d;
}

const dw::Definition &layoutOf(Grouping grouping)
{
    return grouping == Grouping::Room ? dw_statistics_room6() : dw_statistics_room22();
}

// The store must have the layout that layoutOf gives for the same grouping, because values are
// placed by index.
bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, Grouping grouping,
           dw::DataStore &store)
{
    const dw::DataStore::Filling filling(store);
    store.reset();
    setHeader(t, span, heading, store);
    const bool byRoom = grouping == Grouping::Room;
    // The select gives the layout's columns up to 总人次 in order; the average is added after.
    const qsizetype amount = byRoom ? 2 : 1;
    // By room, the amount is at 2, the units at 3 and the appended average at 5; by type, each
    // sits one place lower.
    const qsizetype units = amount + 1;
    const bool read = t.selectEach(byRoom ? kByRoom : kByType, span.binds(), [&](const QStringList &, QVector<QVariant> &v) {
        const Money paid = Money::fromVariant(v[amount]);
        const Money stayed = Money::fromVariant(v[units]);
        v[amount] = QVariant::fromValue(paid);
        v[units] = QVariant::fromValue(stayed);
        v.append(QVariant::fromValue(averagePerUnit(paid, stayed)));
        // The row is moved away here, so anything taken from v has to be read before this.
        store.appendRow(std::move(v));
    });
    // Rows may have been appended before the read failed; they are dropped so that a partial
    // report is not taken for a whole one.
    if (!read) {
        store.reset();
        return false;
    }
    // The selects have no ORDER BY, so the order of the lines is settled here.
    store.setSort(QStringList{byRoom ? kRoom : kType});
    store.sort();
    return true;
}

} // namespace room_revenue
