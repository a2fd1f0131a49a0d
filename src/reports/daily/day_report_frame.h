#pragma once

#include "uikit/report_window.h"

// The frame the four day windows share on the report frame: a window of its own beside the
// frame (not a sheet, not modal), not resizable, the span framed by gb_3 (pickers at today, em_1
// empty, em_2 "23:59"), the run button cb_2 "确定(&Y)", the print, save and exit picture
// buttons, the report dw_2, the text export (".xls" named, tab-separated, no message), the row
// highlight; nothing runs at open.
namespace daily_reports {

struct DayWindow {
    QString title;
    QSize sizeUnits;
    QString spanCaption{};  // empty: none
    QString note{};         // empty: none
    bool skin = false;    // the skin step at open
    bool horizontalScroll = false;
};

reports::Options dayWindowOptions(const DayWindow &window);

} // namespace daily_reports
