#include "reports/flow/flow_report_frame.h"

namespace flow_reports {

reports::Options frameOptions(const FlowWindow &window)
{
    reports::Options o;
    o.title = window.title;
    o.sizeUnits = window.sizeUnits;
    o.placement = reports::Placement::TopLevel;
    o.resultName = QStringLiteral("dw_1");
    o.timeBoxes = window.minutes;
    o.endTime = QStringLiteral("23:59");
    o.commandButtons.run = QStringLiteral("cb_1");
    o.commandButtons.runCaption = QStringLiteral("查询");
    o.horizontalScroll = false;
    o.exportKind = reports::Export::Text;
    o.rowHighlight = false;
    o.reportAfterRun = true;
    return o;
}

} // namespace flow_reports
