#include "reports/revenue/income_by_time_data.h"

#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "uikit/report_layout_parts.h"

#include <QDate>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <array>

namespace income_by_time {

namespace {

const QString kTimed = QStringLiteral("timed");
const QString kIncome = QStringLiteral("income");
const QString kStays = QStringLiteral("hisno");
// A group's revenue in ten-thousandths, as summed: the total is taken from these, rounded once.
const QString kExact = QStringLiteral("exact");
// The settled stays, in check-out order; %1: the condition on the check-out time.
const QString kStaysSelect = QStringLiteral("SELECT 退房时间 AS timed, 应付价格, 历史编号 FROM 客房客人入住历史表"
                                            " WHERE 已结账 = 1%1 ORDER BY 退房时间, 历史编号");

// The groups' exact revenues summed, in ten-thousandths.
qint64 exactTotal(const dw::DataStore &report, int firstRow, int lastRow)
{
    qint64 sum = 0;
    for (int row = firstRow; row <= lastRow; ++row)
        sum += report.itemLong(row, kExact);
    return sum;
}

dw::Definition groupLayout(const char *name, Grouping grouping)
{
    const bool day = grouping == Grouping::Day;
    return dw::Definition(QString::fromLatin1(name))
        .column(dw::Column(kTimed, day ? dw::Type::DateTime : dw::Type::String)
                    .heading(QStringLiteral("时间"))
                    .display(day ? QStringLiteral("[shortdate] [time]") : QString())
                    .width(170))
        .column(dw::Column(kIncome, dw::Type::Decimal).heading(QStringLiteral("收入小计")).display(QStringLiteral("￥#,##0.00")).width(130))
        .column(dw::Column(kStays, dw::Type::Long).heading(QStringLiteral("人次")).width(80))
        .column(layout_parts::hidden("exact", dw::Type::Long))
        .computed(layout_parts::summaryUnder(
            "compute_4",
            [](const dw::Scope &scope) -> QVariant {
                return QVariant::fromValue(Money::fromTenThousandths(exactTotal(*scope.store, scope.firstRow, scope.lastRow)));
            },
            kIncome, QStringLiteral("[general]")));
}

// The range as a condition on the check-out time, with its values.
QString rangeCondition(const Range &range, QVariantList &binds)
{
    if (!range)
        return QStringLiteral(" AND 退房时间 IS NOT NULL");
    binds << Dialect::canonical(range->start) << Dialect::canonical(range->end);
    return QStringLiteral(" AND 退房时间 BETWEEN ? AND ?");
}

// The group a check-out date belongs to, as its label; dates of one group give equal labels,
// and the labels of later groups follow in date order.
QString labelOf(Grouping grouping, const QDate &date)
{
    switch (grouping) {
    case Grouping::Day:
        return date.toString(Qt::ISODate);
    case Grouping::Week: {
        int year = 0;
        const int week = date.weekNumber(&year);
        return QStringLiteral("%1年第%2周").arg(year).arg(week);
    }
    case Grouping::Month:
        return QStringLiteral("%1年%2月").arg(date.year()).arg(date.month());
    case Grouping::Quarter:
        return QStringLiteral("%1年第%2季度").arg(date.year()).arg((date.month() - 1) / 3 + 1);
    case Grouping::Year:
        return QStringLiteral("%1年").arg(date.year());
    }
    return {};
}

QString amountText(Money amount)
{
    return QStringLiteral("￥") + amount.toPlain();
}

} // namespace

const dw::Definition &layoutOf(Grouping grouping)
{
    static const std::array<dw::Definition, 5> layouts{
        groupLayout("dw_report_income12", Grouping::Day), groupLayout("dw_report_income22", Grouping::Week),
        groupLayout("dw_report_income32", Grouping::Month), groupLayout("dw_report_income42", Grouping::Quarter),
        groupLayout("dw_report_income52", Grouping::Year)};
    return layouts.at(std::size_t(grouping));
}

const dw::Definition &d_income_stays()
{
    static const dw::Definition d = dw::Definition(QStringLiteral("d_income_stays"))
        .select(kStaysSelect.arg(QStringLiteral(" AND 退房时间 BETWEEN :first AND :last")),
                {QStringLiteral("first"), QStringLiteral("last")})
        .column(dw::Column(kTimed, dw::Type::DateTime).heading(QStringLiteral("时间")).width(170))
        .column(dw::Column(QStringLiteral("应付价格"), dw::Type::Decimal).heading(QStringLiteral("应付价格")).width(110))
        .column(dw::Column(QStringLiteral("历史编号"), dw::Type::Long).heading(QStringLiteral("历史编号")).width(90));
    return d;
}

reports::Span daysBetween(QDate first, QDate last)
{
    if (first > last)
        std::swap(first, last);
    return reports::Span::ofDays(first, last);
}

bool fillGroups(Transaction &t, const Range &range, Grouping grouping, dw::DataStore &store)
{
    store.reset();
    // One line per check-out date, its amounts summed exactly in ten-thousandths; the dates are
    // put in order and folded into their groups here and each group is rounded to cents once, the
    // total from the exact sums. A server groups by the day as a date, in no order: asked for the
    // dates in order it would sort every stay to group them.
    const QString day = t.dialect().dayOf(QStringLiteral("退房时间"));
    QVariantList binds;
    const QString condition = rangeCondition(range, binds);
    const QString sql = QStringLiteral(
        "SELECT %1 AS day, MIN(退房时间) AS first_out,"
        " CAST(ROUND(COALESCE(SUM(应付价格), 0) * 10000) AS BIGINT) AS amount, COUNT(历史编号) AS stays"
        " FROM 客房客人入住历史表 WHERE 已结账 = 1%2 GROUP BY %1").arg(day, condition);

    struct Group {
        QString label;
        QDateTime firstOut;
        qint64 amount = 0;
        qint64 stays = 0;
    };
    QMap<QDate, Group> days;
    const bool read = t.selectEach(sql, binds, [&](const QStringList &, QVector<QVariant> &values) {
        const QDate date = Dialect::toDay(values.at(0));
        days.insert(date, {labelOf(grouping, date), Dialect::toDateTime(values.at(1)), values.at(2).toLongLong(),
                           values.at(3).toLongLong()});
    });
    if (!read)
        return false;
    QVector<Group> groups;
    for (const Group &date : std::as_const(days)) {
        if (groups.isEmpty() || groups.constLast().label != date.label)
            groups.append({date.label, date.firstOut, 0, 0});
        groups.last().amount += date.amount;
        groups.last().stays += date.stays;
    }

    const int timed = store.columnNumber(kTimed);
    const int income = store.columnNumber(kIncome);
    const int stays = store.columnNumber(kStays);
    const int exact = store.columnNumber(kExact);
    for (const Group &group : groups) {
        const int row = store.insertRow();
        store.setItem(row, timed, grouping == Grouping::Day ? QVariant(group.firstOut) : QVariant(group.label));
        store.setItem(row, income, QVariant::fromValue(Money::fromTenThousandths(group.amount)));
        store.setItem(row, stays, group.stays);
        store.setItem(row, exact, group.amount);
    }
    store.resetUpdate();
    return true;
}

bool fillStays(Transaction &t, const Range &range, dw::DataStore &store)
{
    store.reset();
    if (!range) {
        store.setSqlSelect(kStaysSelect.arg(QStringLiteral(" AND 退房时间 IS NOT NULL")));
        return store.retrieve(t) >= 0;
    }
    store.setSqlSelect(d_income_stays().sql());
    return store.retrieve(t, {Dialect::canonical(range->start), Dialect::canonical(range->end)}) >= 0;
}

Figures figuresOf(const dw::DataStore &report)
{
    const int groups = report.rowCount();
    if (groups == 0)
        return {QStringLiteral("0"), amountText({}), amountText({}), amountText({}), amountText({}),
                QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    // The figures run over the stays, each carrying its group's revenue and count: the means
    // weight a group by its stays, and groups of equal revenue are one line.
    const qint64 exact = exactTotal(report, 1, groups);
    Money highest = report.itemMoney(1, kIncome);
    Money lowest = highest;
    QSet<qint64> revenues;
    qint64 stays = 0;
    qint64 weightedExact = 0;
    qint64 weightedStays = 0;
    qint64 most = report.itemLong(1, kStays);
    qint64 fewest = most;
    for (int row = 1; row <= groups; ++row) {
        const Money income = report.itemMoney(row, kIncome);
        const qint64 count = report.itemLong(row, kStays);
        highest = std::max(highest, income);
        lowest = std::min(lowest, income);
        revenues.insert(income.cents());
        stays += count;
        weightedExact += report.itemLong(row, kExact) * count;
        weightedStays += count * count;
        most = std::max(most, count);
        fewest = std::min(fewest, count);
    }
    // Means rounded half away from zero; the revenue's from the exact sums, to cents.
    const qint64 rows = std::max<qint64>(stays, 1);
    const qint64 meanStays = (2 * weightedStays + rows) / (2 * rows);
    return {QString::number(revenues.size()), amountText(highest), amountText(lowest),
            amountText(Money::fromTenThousandths(weightedExact, rows)), amountText(Money::fromTenThousandths(exact)),
            QString::number(most), QString::number(fewest), QString::number(meanStays), QString::number(stays)};
}

} // namespace income_by_time
