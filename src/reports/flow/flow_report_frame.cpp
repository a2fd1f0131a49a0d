/*
 * Holds the places, options and control names the flow reports have in common. A window starts
 * from frameOptions(), which calls frameLayout() for day spans, and may then override single
 * options; nameSpan() works on a window already built.
 */
#include "reports/flow/flow_report_frame.h"

#include <QGroupBox>
#include <QLabel>

namespace flow_reports {

reports::Layout frameLayout(int reportWidth)
{
    const QSize button(288, 92);
    return {.spanBox = {41, 0, 1531, 200},
            .from = {64, 52, 91, 72},
            .start = {178, 52, 489, 96},
            .to = {677, 52, 91, 60},
            .end = {773, 52, 489, 96},
            .run = {1289, 56, 238, 92},
            .print = QRect(QPoint(1833, 56), button),
            .exportButton = QRect(QPoint(2126, 56), button),
            .close = QRect(QPoint(2414, 56), button),
            .result = {37, 204, reportWidth, 1700}};
}

reports::Options frameOptions(const FlowWindow &window)
{
    reports::Options o;
    o.title = window.title;
    o.sizeUnits = window.sizeUnits;
    // With minutes set, the layout stays at its default and reportWidth is ignored. Otherwise 0
    // means the window's width less 37 on both sides, 37 being the report's left edge: 3400 gives
    // 3326.
    if (!window.minutes)
        o.layout = frameLayout(window.reportWidth > 0 ? window.reportWidth : window.sizeUnits.width() - 2 * 37);
    o.spanCaption = window.spanCaption;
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

void nameSpan(reports::ReportWindow &window)
{
    // Only the object names change; the members keep pointing to the same controls.
    window.gb_3->setObjectName(QStringLiteral("gb_1"));
    window.st_6->setObjectName(QStringLiteral("st_1"));
    window.st_4->setObjectName(QStringLiteral("st_2"));
}

} // namespace flow_reports
