#pragma once

#include "uikit/report_window.h"

// The frame the guest flow and cash reports share on the report frame: a window of its own
// beside the frame, fixed in size, the span of two day pickers (whole days, 00:00:00 to 23:59:59;
// with `minutes`, the pickers' time boxes em_1 "00:00" and em_2 "23:59"), the query button cb_1
// "查询", the print, save and exit picture buttons, the report dw_1 and the text export (".xls"
// named, tab-separated, no message). Tab goes from the span to 查询, the report, then the
// buttons. Nothing runs at open. The heading: t_1 hotel name and title, t_2 "报表时间:从yy-mm-dd
// hh:mm到yy-mm-dd hh:mm", t_3 "打印时间:" and the PC's time (reports::setHeader with
// flow_reports::kHeader).
// The day-span windows stand on the frame's places (frameLayout); the windows with time boxes
// on the strip's rule.
namespace flow_reports {

struct FlowWindow {
    QString title;
    QSize sizeUnits;
    bool minutes = false;
    int reportWidth = 0;  // dw_1's width; 0: the window's less 37 on each side
    QString spanCaption{};  // gb_1's caption; empty: none
};

reports::Options frameOptions(const FlowWindow &window);

// The frame's places: gb_1 around "从", uo_1, "到", uo_2 and 查询 at the top left, the print,
// save and exit buttons to its right, the report dw_1 at (37, 204), `reportWidth` by 1700.
reports::Layout frameLayout(int reportWidth);

// The frame's names of the span's box and labels: gb_1, st_1 "从" and st_2 "到".
void nameSpan(reports::ReportWindow &window);

inline const reports::HeaderObjects kHeader{QStringLiteral("t_1"), QStringLiteral("t_3"), QStringLiteral("t_2")};

} // namespace flow_reports
