#pragma once

#include "reports/flow/arrivals_data.h"
#include "uikit/report_window.h"

namespace arrivals {

// The twin windows' frame: the span of registration days under "登记时间", scrolled both ways.
reports::Options windowOptions(const char *title);

} // namespace arrivals
