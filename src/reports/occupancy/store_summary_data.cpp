/*
 * Gathers the same figures from every reachable store's database into one report. build() takes
 * the store list from the main connection, opens a link per store, lets read() fill a Figures over
 * it and appends the row once the link is gone. Its two callbacks let the caller decide whether to
 * go on after a failed connection and show each finished row. setHeader() is separate from
 * build(), so the caller can stamp the print time after the stores are read. The item names used
 * in build() must match the columns of d_mdyycx().
 */
#include "reports/occupancy/store_summary_data.h"

#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "reports/occupancy/store_link.h"
#include "uikit/report_layout_parts.h"

namespace store_summary {

namespace {

using layout_parts::headerText;
using layout_parts::shown;

const QString kCurrentCheckIns =
    QStringLiteral("SELECT COUNT(*) AS n FROM 客房客人入住表 WHERE 入住时间 BETWEEN ? AND ?");
const QString kPastCheckIns =
    QStringLiteral("SELECT COUNT(*) AS n FROM 客房客人入住历史表 WHERE 入住时间 BETWEEN ? AND ?");
const QString kCheckOuts =
    QStringLiteral("SELECT COUNT(*) AS n FROM 客房客人入住历史表 WHERE 退房时间 BETWEEN ? AND ?");
// "已结账 + 0": the settlement time's index finds the span's rows; the settled flag's would find
// every settled stay of the history.
const QString kRoomFees = QStringLiteral(
    "SELECT SUM(应付价格) AS fees FROM 客房客人入住历史表 WHERE 结帐时间 BETWEEN ? AND ? AND 已结账 + 0 = 1");
// Without GROUP BY this gives one row even when no fee matches, its sums then NULL. The aliases
// are the names read() asks for: dhf telephone, cyf dining, zf sundry.
const QString kExtraFees = QStringLiteral(
    "SELECT SUM(电话费) AS dhf, SUM(餐饮费) AS cyf, SUM(杂费) AS zf FROM 附加费用表"
    " WHERE 结账日期 BETWEEN ? AND ? AND 结账 = 1");

dw::Column money(const char *name, const char *heading)
{
    return shown(name, heading, dw::Type::Decimal, 90).display(QStringLiteral("0.00"));
}

// Every statement passed here must name its result n. A failed read counts as 0, so it cannot be
// told from a span without stays.
qint64 count(Transaction &link, const QString &sql, const QVariantList &bounds)
{
    const auto row = link.selectOne(sql, bounds);
    return row ? row->integer(QStringLiteral("n")) : 0;
}

} // namespace

const dw::Definition &d_mdyycx()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const dw::Definition d = dw::Definition(QStringLiteral("d_mdyycx"))
            .column(shown("mdmc", "门店名称", dw::Type::String, 180))
            .column(shown("kfs", "开房数", dw::Type::Long, 70))
            .column(shown("tfs", "退房数", dw::Type::Long, 70))
            .column(money("kff", "客房费"))
            .column(money("cyf", "餐饮费"))
            .column(money("dhf", "电话费"))
            .column(money("zf", "杂费"))
            .text(headerText("t_1", QString::fromUtf8(kReportName), QFont(QStringLiteral("Arial"), 12, QFont::Bold)))
            .text(headerText("t_2", QStringLiteral("报表时间：")))
            .text(headerText("t_3", QStringLiteral("打印时间：")));
    return d;
}

Figures read(Transaction &link, const reports::Span &span)
{
    // Each of the five statements has exactly two places, start and end, so one list of bounds
    // serves them all.
    const QVariantList bounds = span.binds();
    Figures f;
    // The store's database is only read: nothing here can change it.
    link.readOnly([&] {
        // A stay is looked for by its check-in time among both current and past stays: 3 guests
        // still in the house and 10 already gone give 13. If one of the two reads fails, the
        // other's count still stands.
        f.checkIns = count(link, kCurrentCheckIns, bounds) + count(link, kPastCheckIns, bounds);
        f.checkOuts = count(link, kCheckOuts, bounds);
        if (const auto fees = link.selectOne(kRoomFees, bounds))
            f.roomFees = fees->money(QStringLiteral("fees"));
        if (const auto extras = link.selectOne(kExtraFees, bounds)) {
            f.phoneFees = extras->money(QStringLiteral("dhf"));
            f.diningFees = extras->money(QStringLiteral("cyf"));
            f.sundryFees = extras->money(QStringLiteral("zf"));
        }
        // Returned whatever the reads gave: a failed one leaves its figure at 0 and does not stop
        // the others.
        return true;
    });
    return f;
}

void build(Transaction &t, const reports::Span &span, dw::DataStore &store, const GoOn &goOn, const RowAdded &rowAdded)
{
    store.reset();
    // The whole list is read before the first store is connected, so the operator's answers and
    // slow stores do not hold this query open.
    const QList<Row> stores = t.select(QStringLiteral("SELECT mdmc, ip FROM jd_mdmc"));
    for (const Row &listed : stores) {
        const QString name = listed.text(QStringLiteral("mdmc"));
        // Declared outside the block so that the figures outlive the link they were read over.
        Figures figures;
        {
            // One store at a time: this connection is dropped before the next store's.
            Transaction link(QStringLiteral("sqlmd"));
            if (!store_link::connect(link, listed.text(QStringLiteral("ip")))) {
                // goOn is called without a check, so callers must pass one; rowAdded may be left
                // empty.
                if (goOn(name))
                    continue;
                // Ends the run but keeps the rows of the stores already read.
                break;
            }
            figures = read(link, span);
        }
        // Inserted only after the read, so a store that was not reached leaves no empty row.
        const int row = store.insertRow();
        store.setItem(row, QStringLiteral("mdmc"), name);
        store.setItem(row, QStringLiteral("kfs"), figures.checkIns);
        store.setItem(row, QStringLiteral("tfs"), figures.checkOuts);
        store.setItem(row, QStringLiteral("kff"), QVariant::fromValue(figures.roomFees));
        store.setItem(row, QStringLiteral("dhf"), QVariant::fromValue(figures.phoneFees));
        store.setItem(row, QStringLiteral("cyf"), QVariant::fromValue(figures.diningFees));
        store.setItem(row, QStringLiteral("zf"), QVariant::fromValue(figures.sundryFees));
        if (rowAdded)
            rowAdded();
    }
}

void setHeader(dw::DataStore &store, const reports::Heading &heading, const reports::Span &span)
{
    // The names go in the order title, print time, period, which is why t_3 stands before t_2.
    reports::setHeader(store, {QStringLiteral("t_1"), QStringLiteral("t_3"), QStringLiteral("t_2")}, heading,
                       QString::fromUtf8(kReportName), span);
}

} // namespace store_summary
