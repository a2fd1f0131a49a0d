#pragma once

#include "uikit/report_window.h"

namespace cash_point_reports {

// The frame of the income and sales windows: dw_1 under the span, the span opening from today
// 00:00 to tomorrow 00:00, command buttons 确定(&Q) cb_1, 打印 cb_3, 保存(&S) cb_2 and no close
// button, the skin step at open.
reports::Options windowOptions(const QString &title, QSize sizeUnits);

} // namespace cash_point_reports
