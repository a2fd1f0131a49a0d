/*
 * Lists the journal rows of a period by joining one fixed select, at most one filter and one fixed
 * order into the SQL of a dw_qnmx store. retrieve() filters by operator and retrieveShift() by
 * terminal; each sets the store's SQL before reading, so one store can serve both in turn. The
 * values travel as bound arguments in the order the definition declares them. The totals are not
 * queried: the summary band sums the rows the store holds.
 */
#include "finance/shift/period_movements_data.h"

#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"

namespace period_movements {

namespace {

// Ends inside the WHERE clause, so a filter starting with AND can follow directly, and kOrder has
// to come last.
const QString kSelect = QStringLiteral(
    "SELECT 序号, 客人编号, 姓名, 房间名称, 预付款, 营业款, 发生时间, 操作人员 FROM 期内发生明细表 "
    "WHERE 发生时间 BETWEEN :t_time1 AND :t_time2");
const QString kOfOperator = QStringLiteral(" AND 操作人员 = :czy");
const QString kOfTerminal = QStringLiteral(" AND zdh = :zdh");
// 序号 settles the order of rows written at the same time, so that repeated reads list them alike.
const QString kOrder = QStringLiteral(" ORDER BY 发生时间, 序号");

QString timeText(const QDateTime &time)
{
    // In Qt's format MM is the month and mm the minutes: 5 March 2024, 9:07 gives "24-03-05
    // 09:07".
    return time.toString(QStringLiteral("yy-MM-dd HH:mm"));
}

} // namespace

const dw::Definition &dw_qnmx()
{
    static const dw::Definition d = [] {
        QFont bold;
        bold.setBold(true);
        // The heading has its name and style but no text here; the text depends on the period,
        // which title() words.
        dw::Text heading;
        heading.name = QStringLiteral("t_2");
        heading.font = bold;
        heading.alignment = Qt::AlignCenter;
        // Makes one summary figure with two decimals, standing under the column named by `under`.
        const auto total = [](const char *name, dw::Expression expression, const QString &under) {
            dw::Computed c;
            c.name = QLatin1String(name);
            c.band = dw::Band::Summary;
            c.expression = std::move(expression);
            c.format = QStringLiteral("0.00");
            c.underColumn = under;
            return c;
        };
        // The caption is a computed field with a constant value, so that it can be tied to a
        // column like the totals beside it.
        dw::Computed label;
        label.name = QStringLiteral("t_total");
        label.band = dw::Band::Summary;
        label.expression = [](const dw::Scope &) -> QVariant { return QStringLiteral("合计："); };
        label.underColumn = QStringLiteral("房间名称");
        // Adds the two column sums as Money: deposits of 100.00 and takings of -30.50 give 69.50.
        // Without a store there is nothing to sum and the result is zero.
        const auto both = [](const dw::Scope &scope) -> QVariant {
            if (!scope.store)
                return QVariant::fromValue(Money());
            return QVariant::fromValue(Money::fromVariant(scope.store->sum(QStringLiteral("预付款")))
                                       + Money::fromVariant(scope.store->sum(QStringLiteral("营业款"))));
        };
        // The columns fit the list's width beside its vertical scroll bar: it has none across.
        return dw::Definition(QStringLiteral("dw_qnmx"))
            .select(kSelect + kOrder, {QStringLiteral("t_time1"), QStringLiteral("t_time2"), QStringLiteral("czy"), QStringLiteral("zdh")})
            .column(dw::Column(QStringLiteral("序号"), dw::Type::Long).hidden())
            .column(dw::Column(QStringLiteral("客人编号")).heading(QStringLiteral("客人编号")).width(75))
            .column(dw::Column(QStringLiteral("姓名")).heading(QStringLiteral("姓名")).width(65))
            .column(dw::Column(QStringLiteral("房间名称")).heading(QStringLiteral("房间名称")).width(70))
            .column(dw::Column(QStringLiteral("预付款"), dw::Type::Decimal)
                        .heading(QStringLiteral("预付款发生额"))
                        .display(QStringLiteral("0.00"))
                        .width(87))
            .column(dw::Column(QStringLiteral("营业款"), dw::Type::Decimal)
                        .heading(QStringLiteral("营业款发生额"))
                        .display(QStringLiteral("0.00"))
                        .width(87))
            .column(dw::Column(QStringLiteral("发生时间"), dw::Type::DateTime)
                        .heading(QStringLiteral("发生时间"))
                        .display(QStringLiteral("yy-mm-dd hh:mm"))
                        .width(104))
            .column(dw::Column(QStringLiteral("操作人员")).heading(QStringLiteral("操作人员")).width(78))
            .text(heading)
            .computed(label)
            .computed(total("compute_1", dw::sum(QStringLiteral("预付款")), QStringLiteral("预付款")))
            .computed(total("compute_2", dw::sum(QStringLiteral("营业款")), QStringLiteral("营业款")))
            .computed(total("compute_3", both, QStringLiteral("发生时间")));
    }();
    return d;
}

int retrieve(dw::DataStore &store, Transaction &t, const QDateTime &from, const QDateTime &to,
             const std::optional<QString> &operatorName)
{
    // The test is whether a name was given, not whether it is empty: an empty QString still adds
    // the filter, while std::nullopt leaves it out and takes all operators.
    store.setSqlSelect(kSelect + (operatorName ? kOfOperator : QString()) + kOrder);
    // All four declared arguments are passed by position (t_time1, t_time2, czy, zdh) even when
    // the SQL names fewer; the unused ones get an empty string. Dropping one would shift those
    // after it.
    return store.retrieve(t, {from, to, operatorName.value_or(QString()), QString()});
}

int retrieveShift(dw::DataStore &store, Transaction &t, const QString &terminal, const QDateTime &from, const QDateTime &to)
{
    // Replaces any operator filter left by an earlier retrieve() on the same store.
    store.setSqlSelect(kSelect + kOfTerminal + kOrder);
    // czy is unused in this select, but its place must be filled so that the terminal arrives as
    // zdh.
    return store.retrieve(t, {from, to, QString(), terminal});
}

std::optional<QStringList> operatorNames(Transaction &t)
{
    return t.selectTexts(QStringLiteral("SELECT 姓名 FROM 操作员工表"));
}

QString title(const QDateTime &from, const QDateTime &to)
{
    return QStringLiteral("从") + timeText(from) + QStringLiteral("到") + timeText(to) + QStringLiteral("期内发生额明细");
}

} // namespace period_movements
