/*
 * Turns room-day halves worked out beforehand into percentage rows, one per period or, with the
 * split, one per period and room type. build reads the type list (for the split) and the room
 * counts before it appends, so a failed read leaves the emptied store without rows. Each rate sets
 * a period's halves against rooms times the period's divisor. The two layouts are made on first
 * use and then shared.
 */
#include "reports/occupancy/occupancy_rate_data.h"

#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/report_span.h"
#include "platform/transaction.h"
#include "reports/occupancy/occupancy_days.h"
#include "reports/occupancy/room_types.h"
#include "uikit/report_layout_parts.h"

#include <QHash>

namespace occupancy_rate {

namespace {

using namespace layout_parts;

const QString kRooms = QStringLiteral(
    "SELECT 规格名称 AS type, COUNT(*) AS n FROM 客房信息表 WHERE 当前状态 IN (0, 1, 2) GROUP BY 规格名称");

dw::Definition chartLayout()
{
    dw::ChartPresentation chart;
    chart.kind = dw::ChartPresentation::Kind::Column;
    chart.valueColumn = QStringLiteral("rzl");
    chart.categoryColumn = QStringLiteral("rq");
    chart.seriesColumn = QStringLiteral("gg");
    chart.title = QStringLiteral("客房入住率分析");
    chart.categoryAxisTitle = QStringLiteral("日期");
    chart.valueAxisTitle = QStringLiteral("入住率");
    chart.seriesAxisTitle = QStringLiteral("房间规格");
    return dw::Definition(QStringLiteral("d_jyfxrzl"))
        .column(shown("rzl", "入住率", dw::Type::Decimal).display(QStringLiteral("0.00")))
        .column(shown("rq", "日期"))
        .column(shown("gg", "房间规格", dw::Type::String, 110))
        .chart(chart);
}

dw::Definition tableLayout()
{
    return dw::Definition(QStringLiteral("d_jyfxrzl2"))
        .column(shown("rzl", "入住率", dw::Type::Decimal).display(QStringLiteral("0.00")))
        .column(shown("rq", "日期"));
}

} // namespace

const dw::Definition &d_jyfxrzl()
{
    static const dw::Definition d = chartLayout();
    return d;
}

const dw::Definition &d_jyfxrzl2()
{
    static const dw::Definition d = tableLayout();
    return d;
}

bool build(Transaction &t, const reports::Span &span, const occupancy_days::Occupancy &days,
           period_walk::Breakdown breakdown, bool split, dw::DataStore &store)
{
    store.reset();
    QStringList types;
    if (split) {
        const std::optional<QStringList> read = occupancy_reports::roomTypes(t);
        if (!read)
            return false;
        types = *read;
    }
    QHash<QString, qint64> rooms;
    qint64 allRooms = 0;
    // A null and an empty type name both become the empty key, so counts are added rather than
    // set. allRooms also takes in rooms whose type is not in the type list.
    const bool counted = t.selectEach(kRooms, {}, [&](const QStringList &, QVector<QVariant> &values) {
        rooms[values.at(0).toString()] += values.at(1).toLongLong();
        allRooms += values.at(1).toLongLong();
    });
    if (!counted)
        return false;
    const auto append = [&](const period_walk::Period &period, qint64 halves, qint64 roomCount, const QString *type) {
        const int row = store.insertRow();
        // halves / 2 * 100 percent, in hundredths.
        const qint64 rate = occupancy_days::roundedQuotient(halves * 5000, roomCount * period.divisor);
        // The rate is in hundredths of a percent, so it passes as cents: 30 halves in a 7-day week
        // with 10 rooms give 150000 / 70, rounded to 2143, shown as 21.43.
        store.setItem(row, QStringLiteral("rzl"), QVariant::fromValue(Money::fromCents(rate)));
        store.setItem(row, QStringLiteral("rq"), period.label);
        // A null type marks the row over all rooms and leaves gg unset.
        if (type)
            store.setItem(row, QStringLiteral("gg"), *type);
    };
    for (const period_walk::Period &period : period_walk::periods(span.start, span.end, breakdown)) {
        if (!split) {
            qint64 halves = 0;
            for (const QDate &day : period.days)
                halves += days.halvesOn(day);
            append(period, halves, allRooms, nullptr);
            continue;
        }
        // Rows follow the order of the type list within each period. A listed type with no room in
        // service has a count of 0 and still gets its row, with rate 0.
        for (const QString &type : types) {
            qint64 halves = 0;
            for (const QDate &day : period.days)
                halves += days.halvesOn(day, type);
            append(period, halves, rooms.value(type), &type);
        }
    }
    return true;
}

} // namespace occupancy_rate
