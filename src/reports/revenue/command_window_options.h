#pragma once

#include "uikit/report_window.h"

// The options the revenue windows with their own command buttons share: resizable, result dw_1,
// no row highlight, skinned, run at open.
namespace reports {

Options commandWindowOptions(const QString &title, QSize sizeUnits, ButtonNames buttons);

} // namespace reports
