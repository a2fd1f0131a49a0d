/*
 * Computes a cashier summary in one pass over bills joined to their lines. summarise() completes
 * the query for one cashier or all, then handles each row as it arrives: a bill's first row adds
 * its takings and takes off its discounted total, and each line row adds to the discount and to
 * its (category, item) entry. This depends on a bill's rows arriving together, which the ORDER BY
 * ensures. Entries that come to 0 are dropped and the rest sorted once the read has ended.
 */
#include "charges/cash_point_reports/cashier_takings_data.h"

#include "platform/transaction.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace cashier_takings {

namespace {

// Every bill of the span but the cancelled ones, in time order, each with its lines (one row with
// null line columns when it has none) and each line with its item's category and how many item
// rows name it; a bill's rows come together. The categories are grouped once for the read.
const QString kBillsSql = QStringLiteral(
    "WITH c AS MATERIALIZED (SELECT xmmc, COUNT(*) AS item_rows, MAX(xmlb) AS xmlb FROM xy_splb_spxmsz GROUP BY xmmc) "
    "SELECT b.dh, b.bz, b.zkhje, b.ss, b.jjfs, b.gzjz, l.dh AS line_dh, l.xfxm, l.sl, l.xmzj, "
    "c.item_rows, c.xmlb "
    "FROM xy_jz b "
    "LEFT JOIN xy_jzzd l ON l.dh = b.dh "
    "LEFT JOIN c ON c.xmmc = l.xfxm "
    "WHERE b.sj BETWEEN ? AND ? AND b.jjfs <> '退单'");
// Kept apart from the query because the cashier condition has to go between the WHERE clause and
// the ordering.
const QString kOrder = QStringLiteral(" ORDER BY b.sj, b.dh");
const QString kOneCashier = QStringLiteral(" AND b.czy = ?");

// Positions in a result row, so the order must match the select list of kBillsSql exactly; a
// column added in one place must be added at the same place in the other.
enum Field { Dh, Bz, Zkhje, Ss, Jjfs, Gzjz, LineDh, Xfxm, Sl, Xmzj, ItemRows, Xmlb };

Money amountOf(const QVariant &value)
{
    return value.isNull() ? Money() : Money::fromVariant(value);
}

// A bill's amount received goes to the figure of its settlement kind; other kinds count nowhere.
void addTakings(Summary &sums, const QString &kind, const QVariant &creditFlag, Money received)
{
    if (kind == QStringLiteral("现金结帐") || kind == QStringLiteral("计次卡"))
        sums.cash += received;
    else if (kind == QStringLiteral("挂帐")) {
        // A credit bill with a non-zero flag is left out of every figure, not moved to another
        // one.
        if (creditFlag.isNull() || amountOf(creditFlag).isZero())
            sums.openCredit += received;
    } else if (kind == QStringLiteral("免费"))
        sums.free += received;
    else if (kind == QStringLiteral("银行卡"))
        sums.bankCard += received;
    else if (kind == QStringLiteral("会员结帐"))
        sums.member += received;
    else if (kind == QStringLiteral("转客房结帐"))
        sums.toRoom += received;
}

// ItemRows is null for an item the category table lacks, which reads as 0, and above 1 for a name
// held more than once. Both give kOtherCategory, so the MAX(xmlb) of the query is used only where
// it stands for a single row.
QString categoryOf(const QVector<QVariant> &values)
{
    const QString category = values[Xmlb].toString();
    if (values[ItemRows].toLongLong() != 1 || category.isEmpty())
        return kOtherCategory;
    return category;
}

} // namespace

QStringList cashierChoices(Transaction &t)
{
    QStringList names = t.selectTexts(QStringLiteral("SELECT opername FROM A_OPERLOGIN")).value_or(QStringList());
    names << kAllCashiers;
    return names;
}

bool skippedRemark(const QString &remark)
{
    const QString trimmed = remark.trimmed();
    return trimmed.startsWith(QStringLiteral("客房")) || trimmed.startsWith(QStringLiteral("餐饮"));
}

Summary summarise(Transaction &t, const reports::Span &span, const QString &cashier)
{
    Summary sums;
    QVariantList binds = span.binds();
    QString sql = kBillsSql;
    if (cashier != kAllCashiers) {
        sql += kOneCashier;
        // Appended after the span's two values because its placeholder comes last in the SQL.
        binds << cashier;
    }
    sql += kOrder;

    QString bill;
    bool first = true;
    bool skipped = false;
    QHash<std::pair<QString, QString>, int> rowOf;  // (category, item) -> index in sums.rows
    const bool read = t.selectEach(sql, binds, [&](const QStringList &, QVector<QVariant> &values) {
        const QString dh = values[Dh].toString();
        // The join repeats the bill's own columns on each of its lines, so they are counted on the
        // first row only; a bill of three lines would otherwise triple its takings. `first` covers
        // a first bill whose number is empty, which would equal the initial `bill`.
        if (first || dh != bill) {
            first = false;
            bill = dh;
            addTakings(sums, values[Jjfs].toString(), values[Gzjz], amountOf(values[Ss]));
            skipped = skippedRemark(values[Bz].toString());
            // The discount starts from the discounted total and the lines are added below: with
            // zkhje 120 and lines of 100 and 50 it goes -120, -20, 30.
            if (!skipped)
                sums.discount -= amountOf(values[Zkhje]);
        }
        // A bill without lines still comes as one row with a null line_dh; its takings and its
        // zkhje are already counted by now.
        if (skipped || values[LineDh].isNull())
            return;
        const Money amount = amountOf(values[Xmzj]);
        sums.discount += amount;
        if (amount.isZero())
            return;
        const QString category = categoryOf(values);
        const QString item = values[Xfxm].toString();
        const auto found = rowOf.constFind({category, item});
        if (found == rowOf.cend()) {
            // Holds the index and not a pointer, since append() may move the rows. The indexes are
            // good only until removeIf() below.
            rowOf.insert({category, item}, int(sums.rows.size()));
            sums.rows.append({category, item, amountOf(values[Sl]), amount});
        } else {
            ItemRow &row = sums.rows[*found];
            row.count += amountOf(values[Sl]);
            row.amount += amount;
        }
    });
    if (!read) {
        // What was added up before the failure is thrown away, so half a span can't pass for a
        // result.
        Summary none;
        none.read = false;
        return none;
    }
    // Lines of 0 were never added, but opposite amounts can cancel out: 50 and -50 for one item
    // leave a row of 0.
    sums.rows.removeIf([](const ItemRow &r) { return r.amount.isZero(); });
    // Brings each category's rows together for the report's grouping. Names compare by character
    // code, not by a language's collation.
    std::stable_sort(sums.rows.begin(), sums.rows.end(),
                     [](const ItemRow &a, const ItemRow &b) { return a.category < b.category; });
    return sums;
}

} // namespace cashier_takings
