/*
 * Builds the sheet of a payroll month and its print layout, fills the sheet with employees and
 * saves it. New rows go through one helper that stamps the target period on them, whether their
 * values come from last month's sheet, the staff table or one chosen employee. Filling changes
 * only the DataStore passed in; the database is written by the save, after the totals are set. The
 * batch fill looks each number up on the sheet first, adding a single employee does not, so its
 * caller has to look if a second row is unwanted.
 */
#include "hr/payroll/payroll_entry_data.h"

#include "hr/payroll/payroll_sheet.h"
#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/operation.h"
#include "platform/transaction.h"

#include <functional>

namespace payroll_entry {

namespace {

const QString kNumber = QStringLiteral("ygbh");
const QString kName = QStringLiteral("xm");
const QString kDepartment = QStringLiteral("bm");
const QString kTotal = QStringLiteral("hj");
const QString kYear = QStringLiteral("nd");
const QString kMonth = QStringLiteral("yf");

// These widths also place the line under the print headings: 80 + 80 + 110 + 80 = 350, so changing
// one of the first four columns moves its end.
constexpr int kNumberWidth = 80;
constexpr int kNameWidth = 80;
constexpr int kDepartmentWidth = 110;
constexpr int kAmountWidth = 80;
constexpr int kRowHeight = 24;

// The columns a row takes over from last month's sheet (u_id and the period are its own).
QStringList copiedColumns()
{
    QStringList columns{kNumber, kName, kDepartment, kTotal};
    for (int k = 1; k <= payroll::kItemColumns; ++k)
        columns << payroll::ItemColumns::column(k);
    return columns;
}

dw::Definition sheetLayout(const QString &name)
{
    auto amount = [](const QString &column, const QString &heading) {
        return dw::Column(column, dw::Type::Decimal).heading(heading).width(kAmountWidth).editable();
    };
    dw::Definition d(name);
    // The item columns are spelled out here but added by the loop below, so this list has to agree
    // with kItemColumns. The year comes before the month in the arguments, and retrieve is given
    // its values in that order.
    d.select(QStringLiteral("SELECT u_id, nd, yf, ygbh, xm, bm, hj, xm1, xm2, xm3, xm4, xm5, xm6, xm7, xm8, xm9, xm10, "
                            "xm11, xm12, xm13 FROM u_rsgzb WHERE nd = :a_nd AND yf = :a_yf ORDER BY u_id"),
             {QStringLiteral("a_nd"), QStringLiteral("a_yf")})
        .column(dw::Column(kNumber).heading(QStringLiteral("员工编号")).width(kNumberWidth).editable(10))
        .column(dw::Column(kName).heading(QStringLiteral("姓名")).width(kNameWidth).editable(16))
        .column(dw::Column(kDepartment).heading(QStringLiteral("部门")).width(kDepartmentWidth).editable(36))
        .column(amount(kTotal, QStringLiteral("合计")));
    for (int k = 1; k <= payroll::kItemColumns; ++k)
        d.column(amount(payroll::ItemColumns::column(k), QStringLiteral("Xm%1").arg(k)).hidden());
    d.column(dw::Column(QStringLiteral("u_id"), dw::Type::Long).hidden())
        .column(dw::Column(kYear).hidden())
        .column(dw::Column(kMonth).hidden())
        .rowHeight(kRowHeight)
        .updateTable(QStringLiteral("u_rsgzb"), {QStringLiteral("u_id")}, QStringLiteral("u_id"));
    return d;
}

// Puts one row before `before` (0: at the end) with the values of `from` (column -> value) and
// the period.
int addRow(dw::DataStore &sheet, int before, const payroll::Period &period,
           const std::function<QVariant(const QString &)> &from, const QStringList &columns)
{
    const int row = sheet.insertRow(before);
    for (const QString &column : columns)
        sheet.setItem(row, column, from(column));
    // The period comes from the caller and not through `from`: a row copied from 2023/12 is
    // stamped 2024/1.
    sheet.setItem(row, kYear, period.year);
    sheet.setItem(row, kMonth, period.month);
    return row;
}

} // namespace

const dw::Definition &d_rsgzb()
{
    // Built at the first call and shared afterwards. The print layout is returned by value
    // instead, because its headings and line depend on the items.
    static const dw::Definition d = sheetLayout(QStringLiteral("d_rsgzb"));
    return d;
}

int designedLineEnd()
{
    return kNumberWidth + kNameWidth + kDepartmentWidth + kAmountWidth;
}

dw::Definition d_rsgzbdy(const payroll::ItemColumns &items)
{
    dw::Definition d = sheetLayout(QStringLiteral("d_rsgzbdy"));
    d.select(QString());
    int lineEnd = designedLineEnd();
    // Each item shown pushes the line's end out by its column's width: three items give 350 + 3 *
    // 80 = 590. Columns past the item count stay hidden and add nothing.
    for (int k = 1; k <= items.count(); ++k) {
        for (dw::Column &column : d.columns()) {
            if (column.name != payroll::ItemColumns::column(k))
                continue;
            column.headingText = items.item(k).name;
            column.isVisible = true;
            lineEnd += column.widthPx;
        }
    }
    d.drawing({dw::Drawing::Kind::Line, dw::Band::Header, QRectF(QPointF(0, kRowHeight), QPointF(lineEnd, kRowHeight)), {}});
    return d;
}

std::optional<QList<TreeDepartment>> tree(Transaction &t)
{
    const std::optional<QStringList> departments = t.selectTexts(QStringLiteral("SELECT bmmc FROM u_rsbm ORDER BY u_id"));
    if (!departments)
        return std::nullopt;
    // The staff is read once and dealt out to the departments in memory, so within each branch the
    // employees keep their u_id order.
    const QList<Row> staff = t.select(QStringLiteral("SELECT bh, xm, xb, bm FROM u_rsygxx ORDER BY u_id"));
    if (t.sqlcode < 0)
        return std::nullopt;
    QList<TreeDepartment> branches;
    for (const QString &department : *departments) {
        TreeDepartment branch{department, {}};
        for (const Row &employee : staff) {
            if (employee.text(kDepartment) != department)
                continue;
            const bool man = employee.text(QStringLiteral("xb")) == QStringLiteral("男");
            branch.staff.append({employee.text(QStringLiteral("bh")), employee.text(kName),
                                 man ? Picture::Man : Picture::Woman});
        }
        branches.append(branch);
    }
    return branches;
}

// Rows count from 1, which leaves 0 free for "none". Both sides are trimmed, so a number padded
// with spaces still matches; with several matches the first row is given.
int rowOf(const dw::DataStore &sheet, const QString &number)
{
    for (int row = 1; row <= sheet.rowCount(); ++row) {
        if (sheet.itemString(row, kNumber).trimmed() == number.trimmed())
            return row;
    }
    return 0;
}

int addEmployee(Transaction &t, dw::DataStore &sheet, const payroll::Period &period, const QString &number)
{
    const std::optional<Row> employee = t.selectOne(QStringLiteral("SELECT xm, bm FROM u_rsygxx WHERE bh = ?"), {number});
    // Only a negative sqlcode stops here. When the number finds no employee without an error, the
    // row is still added, with the name and department empty.
    if (t.sqlcode < 0)
        return 0;
    return addRow(
        sheet, 0, period,
        [&](const QString &column) -> QVariant {
            if (column == kNumber)
                return number;
            return employee ? QVariant(employee->text(column)) : QVariant(QString());
        },
        {kNumber, kName, kDepartment});
}

int generate(Transaction &t, dw::DataStore &sheet, dw::DataStore &lastMonth, const payroll::Period &period)
{
    const payroll::Period before = payroll::previous(period);
    // Read before the sheet is touched, so a failure leaves it as it was.
    const int lastRows = lastMonth.retrieve(t, {before.year, before.month});
    if (lastRows < 0)
        return -1;
    int added = 0;
    // One row last month is enough to choose this branch. The staff table is then not read, so
    // employees missing from last month's sheet are not added, and the result may be 0.
    if (lastRows > 0) {
        // Last month's rows at the top, in their order.
        const QStringList columns = copiedColumns();
        for (int row = 1; row <= lastRows; ++row) {
            if (rowOf(sheet, lastMonth.itemString(row, kNumber)) > 0)
                continue;
            // Position added + 1 puts each copy behind the ones before it and ahead of the
            // existing rows. With A, B, C last month and B on the sheet already, A goes to row 1,
            // C to row 2, B ends at row 3 and the result is 2.
            addRow(sheet, added + 1, period, [&](const QString &column) { return lastMonth.item(row, column); }, columns);
            ++added;
        }
        return added;
    }
    const QList<Row> staff = t.select(QStringLiteral("SELECT bh, xm, bm FROM u_rsygxx ORDER BY u_id"));
    if (t.sqlcode < 0)
        return -1;
    for (const Row &employee : staff) {
        if (rowOf(sheet, employee.text(QStringLiteral("bh"))) > 0)
            continue;
        addRow(
            sheet, 0, period,
            [&](const QString &column) {
                // The staff table calls the number bh where the sheet has ygbh; xm and bm are
                // named alike in both.
                return QVariant(employee.text(column == kNumber ? QStringLiteral("bh") : column));
            },
            {kNumber, kName, kDepartment});
        ++added;
    }
    return added;
}

bool save(Transaction &t, dw::DataStore &sheet, const payroll::ItemColumns &items)
{
    // Has to precede the update so that the rows are written with their new totals; a total typed
    // by hand or copied from last month is replaced.
    items.setTotals(sheet);
    // The window words the failure itself, without the database's text.
    CollectingReporter quiet;
    Operation op(t, QStringLiteral("错误："), &quiet);
    if (!sheet.update(op, QStringLiteral("保存数据不成功!")) || !op.commit(QStringLiteral("保存数据不成功!")))
        return false;
    // Reached only after the commit, so a failed save does not drop the marks of what is still to
    // be written.
    sheet.resetUpdate();
    return true;
}

} // namespace payroll_entry
