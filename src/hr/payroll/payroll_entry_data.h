#pragma once

#include "hr/payroll/payroll_period.h"

#include <QList>
#include <QString>
#include <optional>

class Transaction;
namespace dw {
class DataStore;
class Definition;
} // namespace dw
namespace payroll {
class ItemColumns;
}

// The payroll entry's work without widgets: the sheet of a period (u_rsgzb), the tree of
// departments and staff, putting employees on the sheet, batch generation and the save.
namespace payroll_entry {

// d_rsgzb: the sheet of the period (arguments a_nd, a_yf), 员工编号, 姓名, 部门, 合计, then the
// amount columns xm1..xm13, hidden until labelled; saved by u_id.
const dw::Definition &d_rsgzb();
// d_rsgzbdy: the print layout, the same columns with the items' columns shown and labelled, and
// the line l_1 under the headings from the left edge to the right edge of the last shown column.
dw::Definition d_rsgzbdy(const payroll::ItemColumns &items);
// The line's right end in the design: the right edge of 合计.
int designedLineEnd();

// Pictures of the tree, as numbered in the design.
enum class Picture { Department = 1, Man = 2, Woman = 3 };

struct TreeEmployee {
    QString number;  // bh
    QString name;    // xm
    Picture picture;  // Man when xb is "男", else Woman
};

struct TreeDepartment {
    QString name;  // bmmc
    QList<TreeEmployee> staff;  // the employees whose bm is the department's name
};

// The departments in the order they were made, each with its staff; employees of no
// department are left out. Nothing when a read failed.
std::optional<QList<TreeDepartment>> tree(Transaction &t);

// The row of the sheet (saved or not) whose employee number is `number`; 0 when none.
int rowOf(const dw::DataStore &sheet, const QString &number);

// Appends the employee's row: the number, the name and department read now, the period; the
// amounts stay empty. Its row number; 0 when the read failed (nothing added).
int addEmployee(Transaction &t, dw::DataStore &sheet, const payroll::Period &period, const QString &number);

// Batch generation: the sheet of the period before (read into `lastMonth`) is copied before the
// first row, amounts and totals with it; when that sheet is empty, one row per employee is
// appended. Employees on the sheet already are passed over, so nobody is there twice. Nothing is
// written. The number of rows added; -1 when a read failed (nothing added).
int generate(Transaction &t, dw::DataStore &sheet, dw::DataStore &lastMonth, const payroll::Period &period);

// Sets every row's total (hj) from the items' columns and writes the sheet in one transaction.
// Shows nothing; false when the write or its commit failed (rolled back, the rows kept as they
// stand, totals included).
bool save(Transaction &t, dw::DataStore &sheet, const payroll::ItemColumns &items);

} // namespace payroll_entry
