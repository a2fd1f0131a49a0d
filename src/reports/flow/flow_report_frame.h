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
namespace flow_reports {

struct FlowWindow {
    QString title;
    QSize sizeUnits;
    bool minutes = false;
};

reports::Options frameOptions(const FlowWindow &window);

inline const reports::HeaderObjects kHeader{QStringLiteral("t_1"), QStringLiteral("t_3"), QStringLiteral("t_2")};

} // namespace flow_reports
