#pragma once

#include "hr/payroll/payroll_period.h"

#include <QString>

namespace dw {
class Definition;
}

// The payroll query's sheet: one month of u_rsgzb under the pay item headings of today.
namespace payroll_query {

// d_rsgzbcx: the rows of u_rsgzb of one year (a_nd) and month (a_yf); 员工编号, 姓名, 部门 and
// 合计, then the amount columns xm1 to xm13, hidden until the items show them (ItemColumns::label).
// Above the headings the title t_2 and the month line t_3; below the rows "合计:" (t_1) under
// 部门 and compute_1, the sum of hj, under 合计. Every shown column takes input for the print and
// the export; nothing is written back.
const dw::Definition &d_rsgzbcx();

// The month line after a query: "工资月份:" and the year and the month in two digits, "工资月份:200903".
QString monthLine(const payroll::Period &period);

} // namespace payroll_query
