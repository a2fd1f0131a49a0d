/*
 * Joins the credit units with their monthly ledger rows in one query and turns the result first
 * into UnitBalance values, then into rows of the d_gzyb layout. read() does the database work and
 * leaves the closing balance to the ledger's shared rule; build() calls it and copies the values
 * cell by cell into the caller's store. A missing balance stays missing all the way, first as an
 * empty optional and then as a null cell. Nothing is kept between calls except the layout, which
 * is built once.
 */
#include "finance/credit/balance_table_data.h"

#include "finance/credit/ledger_rules.h"
#include "finance/credit/ledger_report_parts.h"
#include "platform/dw_store.h"
#include "platform/transaction.h"

namespace balance_table {

namespace {

// One line per unit: its row of the first month (opened tells whether there is one) and the
// sums of its rows in the range; (gzdw, yf) is unique, so the join doubles nothing.
const QString kSelect = QStringLiteral(
    "SELECT d.部门名称 AS gzdw, o.u_id AS opened, o.qcye AS qcye, s.bqjf AS bqjf, s.bqdf AS bqdf "
    "FROM 签单部门表 d "
    "LEFT JOIN jd_gzyb o ON o.gzdw = d.部门名称 AND o.yf = ? "
    "LEFT JOIN (SELECT gzdw, SUM(bqjf) AS bqjf, SUM(bqdf) AS bqdf FROM jd_gzyb WHERE yf >= ? AND yf <= ? GROUP BY gzdw) s "
    "ON s.gzdw = d.部门名称 "
    "ORDER BY d.部门名称");

// An empty optional becomes a null QVariant, so the cell holds no value instead of a 0 that would
// read as a real balance.
QVariant amount(const std::optional<Money> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace

std::optional<QVector<UnitBalance>> read(Transaction &t, const QString &fromMonth, const QString &toMonth)
{
    QVector<UnitBalance> balances;
    // fromMonth is bound twice, for the join that finds the opening row and as the lower end of
    // the sums. If it lies after toMonth, no row falls in the range, yet the opening balance is
    // still read.
    const bool ok = t.selectEach(kSelect, {fromMonth, fromMonth, toMonth}, [&](const QStringList &, QVector<QVariant> &v) {
        UnitBalance b;
        b.unit = v.at(0).toString();
        // qcye is null both when the month has no row and when the row has no balance, so the
        // row's u_id decides: a null u_id means no row and gives an opening of 0.
        if (v.at(1).isNull())
            b.opening = Money();
        else if (!v.at(2).isNull())
            b.opening = Money::fromVariant(v.at(2));
        b.debits = Money::fromVariant(v.at(3));
        b.credits = Money::fromVariant(v.at(4));
        // An opening of 100 with debits of 30 and credits of 50 closes at 120.
        b.closing = ledger::closingBalance(b.opening, b.debits, b.credits);
        balances << b;
    });
    // Rows gathered before a failure are dropped, so a caller never takes a partial list for the
    // whole.
    if (!ok)
        return std::nullopt;
    return balances;
}

// The layout has no select of its own, since build() inserts the rows; u_id, khbh and yf stay
// unfilled.
const dw::Definition &d_gzyb()
{
    static const dw::Definition d = dw::Definition(QStringLiteral("d_gzyb"))
            .column(dw::Column(QStringLiteral("u_id"), dw::Type::Long).hidden())
            .column(dw::Column(QStringLiteral("gzdw")).heading(QStringLiteral("客户名称")).width(200))
            .column(ledger_report::amountColumn("qcye", "期初余额"))
            .column(ledger_report::amountColumn("bqjf", "本期借方"))
            .column(ledger_report::amountColumn("bqdf", "本期贷方"))
            .column(ledger_report::amountColumn("qmye", "期末余额"))
            .column(dw::Column(QStringLiteral("khbh")).hidden())
            .column(dw::Column(QStringLiteral("yf")).hidden())
            .text(ledger_report::title(QStringLiteral("帐户余额表"), 640))
            .text(ledger_report::placedText("t_2", ledger_report::kFromLabel, QRectF(0, 40, 300, 22)))
            .text(ledger_report::placedText("t_3", ledger_report::kToLabel, QRectF(340, 40, 300, 22)))
            .text(ledger_report::totalLabel())
            .computed(ledger_report::totalUnder("compute_1", "qcye"))
            .computed(ledger_report::totalUnder("compute_2", "bqjf"))
            .computed(ledger_report::totalUnder("compute_3", "bqdf"))
            .computed(ledger_report::totalUnder("compute_4", "qmye"));
    return d;
}

int build(dw::DataStore &store, Transaction &t, const QString &fromMonth, const QString &toMonth)
{
    // Emptied before the read, so that a failed read cannot leave the previous period's rows under
    // the new dates.
    store.reset();
    ledger_report::setPeriod(store, fromMonth, toMonth);
    const std::optional<QVector<UnitBalance>> balances = read(t, fromMonth, toMonth);
    if (!balances)
        return -1;
    for (const UnitBalance &b : *balances) {
        const int row = store.insertRow();
        store.setItem(row, QStringLiteral("gzdw"), b.unit);
        store.setItem(row, QStringLiteral("qcye"), amount(b.opening));
        store.setItem(row, QStringLiteral("bqjf"), QVariant::fromValue(b.debits));
        store.setItem(row, QStringLiteral("bqdf"), QVariant::fromValue(b.credits));
        store.setItem(row, QStringLiteral("qmye"), amount(b.closing));
    }
    // 0 means a good read that found no units, unlike the -1 above.
    return store.rowCount();
}

} // namespace balance_table
