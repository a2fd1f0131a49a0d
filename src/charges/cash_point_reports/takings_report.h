#pragma once

#include "charges/cash_point_reports/cashier_takings_data.h"

namespace dw {
class DataStore;
class Definition;
} // namespace dw

// The list of the cashier takings summaries (d_jzsjtj): filled by code, grouped by category
// with "合计：" per category, "总计：" under all rows and the seven takings texts below.
namespace takings_report {

// Shown lb "商品类别", xmmc "项目名称", cs "消费次数", zje "消费总金额" ("0.0"); syje kept
// empty. Summary texts t_ss, t_gz, t_md, t_yhk, t_hy, t_zkf, t_dz beside their labels.
const dw::Definition &d_jzsjtj();

// Replaces the store's rows by the summary's and sets the seven texts (plain numbers, "0" for
// none).
void show(dw::DataStore &store, const cashier_takings::Summary &summary);

// The seven texts beside their labels ("实收现金：333  挂帐金额：55 ..."), four on the first line
// and three on the second, as the window shows them under the grid.
QString figuresLine(const dw::DataStore &store);

} // namespace takings_report
