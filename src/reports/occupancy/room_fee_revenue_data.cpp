/*
 * Has the database sum settled charges per day and room type, then folds the day totals into chart
 * rows by period. Amounts stay whole ten-thousandths until shown divides them by the period's
 * divisor, which keeps rounding in one place. build finishes its reads before it appends, so a
 * failed one leaves no partial chart. The chart and its export copy get their columns from the
 * same helper.
 */
#include "reports/occupancy/room_fee_revenue_data.h"

#include "platform/dialect.h"
#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "reports/occupancy/room_types.h"

#include <QHash>

namespace room_fee_revenue {

namespace {

const QString kRevenue = QStringLiteral("sy");
const QString kPeriod = QStringLiteral("rq");
const QString kType = QStringLiteral("gg");

// The settled charges of the span summed by settlement day and by the room's current type;
// 应付价格 in ten-thousandths (its four places), each row's taken as it is and summed exactly,
// rounded once where it is shown.
QString settledByDay(const Dialect &dialect)
{
    const QString day = dialect.dayOf(QStringLiteral("h.结帐时间"));
    // The day expression fills %1 in both the select list and GROUP BY, which have to agree. The
    // LEFT JOIN keeps the charges of a room that has no row of its own; an inner join would drop
    // them from the totals.
    return QStringLiteral("SELECT %1 AS day, r.规格名称, CAST(SUM(CAST(ROUND(COALESCE(h.应付价格, 0) * 10000) AS BIGINT)) AS BIGINT) AS charge "
                          "FROM 客房客人入住历史表 h LEFT JOIN 客房信息表 r ON r.房间名称 = h.房间名称 "
                          "WHERE h.结帐时间 BETWEEN ? AND ? GROUP BY %1, r.规格名称")
        .arg(day);
}

dw::Definition table(const QString &name, const QString &typeHeading)
{
    dw::Definition d(name);
    d.column(dw::Column(kRevenue, dw::Type::Decimal).heading(QStringLiteral("收益")).width(120))
        .column(dw::Column(kPeriod).heading(QStringLiteral("日期")).width(100))
        .column(dw::Column(kType).heading(typeHeading).width(140));
    return d;
}

// The day totals of the span in ten-thousandths, over all rooms and per type.
struct Takings {
    // Both maps are filled from the same rows, so a day's total is the sum of its types, including
    // types that are not in the type list.
    QHash<QDate, qint64> byDay;
    QHash<QDate, QHash<QString, qint64>> byDayAndType;

    qint64 of(const QList<QDate> &days) const
    {
        qint64 sum = 0;
        // value() gives 0 for a day without settlements and adds no entry, so a month's days
        // outside the span can be asked for too.
        for (const QDate &day : days)
            sum += byDay.value(day);
        return sum;
    }
    qint64 of(const QList<QDate> &days, const QString &type) const
    {
        qint64 sum = 0;
        for (const QDate &day : days)
            sum += byDayAndType.value(day).value(type);
        return sum;
    }
};

// A day its total; a week or a month the average per day: to cents once, half away from zero.
Money shown(qint64 tenThousandths, const period_walk::Period &period)
{
    // A week of 7 days with 1000.0000 in charges holds 10000000 ten-thousandths; divided by 7 that
    // is 142.857 a day, shown as 142.86. Rounding the days first could give another cent.
    return Money::fromTenThousandths(tenThousandths, period.divisor);
}

void append(dw::DataStore &chart, const QString &label, const Money &value, const QVariant &type)
{
    const int row = chart.insertRow();
    chart.setItem(row, kRevenue, QVariant::fromValue(value));
    chart.setItem(row, kPeriod, label);
    chart.setItem(row, kType, type);
}

} // namespace

const dw::Definition &d_jyfxsy()
{
    // Made on the first call because it uses the column name constants above, which must be
    // initialised by then; a call from another file's global initialiser could come too early.
    static const dw::Definition d = [] {
        dw::Definition chart = table(QStringLiteral("d_jyfxsy"), QStringLiteral("房间规格"));
        chart.chart({.kind = dw::ChartPresentation::Kind::Column,
                     .valueColumn = kRevenue,
                     .categoryColumn = kPeriod,
                     .seriesColumn = kType,
                     .title = QStringLiteral("客房收益分析"),
                     .categoryAxisTitle = QStringLiteral("日期"),
                     .valueAxisTitle = QStringLiteral("收益"),
                     .seriesAxisTitle = QStringLiteral("房间规格")});
        return chart;
    }();
    return d;
}

const dw::Definition &d_jyfxsy2()
{
    static const dw::Definition d = table(QStringLiteral("d_jyfxsy2"), QStringLiteral("规格"));
    return d;
}

bool build(Transaction &t, const reports::Span &span, period_walk::Breakdown breakdown, bool split,
           dw::DataStore &chart)
{
    chart.reset();
    // Stays none without the split, and is dereferenced only in the split branch below.
    std::optional<QStringList> types;
    if (split) {
        types = occupancy_reports::roomTypes(t);
        if (!types)
            return false;
    }
    Takings takings;
    const bool read = t.selectEach(settledByDay(t.dialect()), {span.start, span.end},
                                   [&](const QStringList &, QVector<QVariant> &values) {
                                       const QDate day = Dialect::toDay(values.at(0));
                                       const qint64 charge = values.at(2).toLongLong();
                                       // One day comes back in several rows, one per type, so its
                                       // total is accumulated: 200.0000 and 150.0000 make 3500000.
                                       takings.byDay[day] += charge;
                                       takings.byDayAndType[day][values.at(1).toString()] += charge;
                                   });
    if (!read)
        return false;

    for (const period_walk::Period &period : period_walk::periods(span.start, span.end, breakdown)) {
        if (!split) {
            append(chart, period.label, shown(takings.of(period.days), period), QVariant());
            continue;
        }
        for (const QString &type : *types)
            append(chart, period.label, shown(takings.of(period.days, type), period), type);
    }
    return true;
}

} // namespace room_fee_revenue
