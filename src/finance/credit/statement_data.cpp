/*
 * Builds the customer statement: d_gzmxb() holds the query and the page layout, unitNames()
 * supplies the units to choose from, and show() retrieves one unit's lines and then fills in the
 * heading. show() addresses the heading texts by the names given in d_gzmxb(), so a name changed
 * in one must be changed in the other.
 */
#include "finance/credit/statement_data.h"

#include "finance/credit/ledger_report_parts.h"
#include "platform/dw_store.h"
#include "platform/text.h"
#include "platform/transaction.h"


namespace statement {

namespace {

// The unit's person in charge comes with its lines (read once), so that a statement is one read
// unless it has no line.
const QString kSelect = QStringLiteral(
    "SELECT gzdw, khbh, rq, zy, jfje, dfje, u_id, (SELECT 负责人 FROM 签单部门表 WHERE 部门名称 = :a_dw) AS fzr "
    "FROM jd_gzmxb WHERE gzdw = :a_dw AND rq BETWEEN :a_rq1 AND :a_rq2 ORDER BY rq, u_id");

// A row counts only when sqlcode is 0 as well; otherwise the heading gets an empty name instead of
// an error.
QString headOf(Transaction &t, const QString &unit)
{
    const std::optional<Row> row = t.selectOne(QStringLiteral("SELECT 负责人 FROM 签单部门表 WHERE 部门名称 = ?"), {unit});
    return row && t.sqlcode == 0 ? row->text(QStringLiteral("负责人")) : QString();
}

} // namespace

const dw::Definition &d_gzmxb()
{
    // The arguments are declared in the order in which show() passes them: unit, first moment,
    // last moment. t_kh and t_fzr are placed without text because show() fills them for each
    // statement.
    static const dw::Definition d = dw::Definition(QStringLiteral("d_gzmxb"))
            .select(kSelect, {QStringLiteral("a_dw"), QStringLiteral("a_rq1"), QStringLiteral("a_rq2")})
            .column(dw::Column(QStringLiteral("gzdw")).hidden())
            .column(dw::Column(QStringLiteral("khbh")).hidden())
            .column(dw::Column(QStringLiteral("rq"), dw::Type::DateTime)
                        .heading(QStringLiteral("凭证日期"))
                        .display(QStringLiteral("[shortdate] [time]"))
                        .width(150))
            .column(dw::Column(QStringLiteral("zy")).heading(QStringLiteral("摘要")).width(260))
            .column(ledger_report::amountColumn("jfje", "借方"))
            .column(ledger_report::amountColumn("dfje", "贷方"))
            .column(dw::Column(QStringLiteral("u_id"), dw::Type::Long).hidden())
            .column(dw::Column(QStringLiteral("fzr")).hidden())
            .text(ledger_report::title(QStringLiteral("客户对帐单"), 630))
            .text(ledger_report::placedText("t_7", QStringLiteral("客户名称："), QRectF(0, 40, 80, 22)))
            .text(ledger_report::placedText("t_kh", QString(), QRectF(80, 40, 280, 22)))
            .text(ledger_report::placedText("t_6", QStringLiteral("负责人："), QRectF(380, 40, 70, 22)))
            .text(ledger_report::placedText("t_fzr", QString(), QRectF(450, 40, 180, 22)))
            .text(ledger_report::placedText("t_2", ledger_report::kFromLabel, QRectF(0, 64, 300, 22)))
            .text(ledger_report::placedText("t_3", ledger_report::kToLabel, QRectF(380, 64, 250, 22)))
            .drawing(dw::Drawing{dw::Drawing::Kind::Line, dw::Band::Header, QRectF(QPointF(0, 90), QPointF(630, 90)), {}})
            .text(ledger_report::totalLabel())
            .computed(ledger_report::totalUnder("compute_1", "jfje"))
            .computed(ledger_report::totalUnder("compute_2", "dfje"));
    return d;
}

std::optional<QStringList> unitNames(Transaction &t)
{
    return t.selectTexts(QStringLiteral("SELECT 部门名称 FROM 签单部门表 ORDER BY 简称"));
}

// The days 2024-03-01 and 2024-03-31 are bound as 2024-03-01 00:00:00 and 2024-03-31 23:59:59.
// BETWEEN includes both ends, so both days count in full; a first day after the last one selects
// nothing.
int show(dw::DataStore &store, Transaction &t, const QString &unit, const QString &fromText, const QString &toText)
{
    // A text that is no real day, such as 2024-02-30, gives an invalid QDate; the query is then
    // not run and the count stays 0.
    const QDate from = QDate::fromString(fromText, Qt::ISODate);
    const QDate to = QDate::fromString(toText, Qt::ISODate);
    int lines = 0;
    if (from.isValid() && to.isValid())
        // The canonical bound form of the first and the last second of the days.
        lines = store.retrieve(t, {unit, from.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"),
                                   to.toString(Qt::ISODate) + QStringLiteral(" 23:59:59")});
    // No lines shown under the new heading but those read for it.
    if (lines <= 0)
        store.reset();
    // The heading is set even when no line was found or the read failed, so it names the unit
    // asked for now and not the one before.
    store.setText(QStringLiteral("t_kh"), unit);
    // Each line carries the same fzr, so the first will do. With a count of 0 or -1 there is no
    // row 1 to read, and the name takes a query of its own.
    store.setText(QStringLiteral("t_fzr"), lines > 0 ? store.itemString(1, QStringLiteral("fzr")) : headOf(t, unit));
    ledger_report::setPeriod(store, fromText, toText);
    return lines;
}

} // namespace statement
