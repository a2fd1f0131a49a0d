#pragma once

#include "uikit/report_window.h"

// The frame the four credit report windows share on the report frame: the span framed by gb_3
// "挂帐日期" (start and end at today, em_1 empty, em_2 "23:59"), the run button cb_2, the print,
// export and close picture buttons side by side, the list dw_2 with a vertical scroll bar only,
// the text export (".xls" named, tab-separated), the row highlight; nothing runs at open.
namespace credit_reports {

reports::Options frameOptions(const QString &title);

} // namespace credit_reports
