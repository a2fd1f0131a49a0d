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
    reports::Layout layout{};
    QString noteFace = QStringLiteral("宋体");
    QColor noteColour{};  // invalid: the window text's
};

// The frame's places as the day's guest consumption report has them: the span row in gb_3 at
// the top left, the run button and the three picture buttons to its right, the report below
// and the note under it.
reports::Layout frameLayout();

// The check-in and check-out reports' places: the frame's span row, the run button 329 wide,
// the picture buttons further right and the report at (14, 228), `resultWidth` by 1616.
reports::Layout wideLayout(int resultWidth);

reports::Options dayWindowOptions(const DayWindow &window);

} // namespace daily_reports
