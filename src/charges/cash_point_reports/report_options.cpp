/*
 * Fills in the settings shared by the report windows that differ only in title and size.
 */
#include "charges/cash_point_reports/report_options.h"

namespace cash_point_reports {

reports::Options windowOptions(const QString &title, QSize sizeUnits)
{
    reports::Options o;
    o.title = title;
    o.sizeUnits = sizeUnits;
    o.buttons = reports::Buttons::Command;
    // Designated initialisers must keep the order in which the members are declared.
    o.commandButtons = {.run = QStringLiteral("cb_1"),
                        .runCaption = QStringLiteral("确定(&Q)"),
                        .print = QStringLiteral("cb_3"),
                        .printCaption = QStringLiteral("打印"),
                        .exportButton = QStringLiteral("cb_2"),
                        .exportCaption = QStringLiteral("保存(&S)"),
                        .close = {},
                        .closeCaption = {}};
    o.resultName = QStringLiteral("dw_1");
    // Opened on the 5th, the span offers the 5th 00:00 to the 6th 00:00, covering the whole day.
    o.endDaysAhead = 1;
    o.endTime = QStringLiteral("00:00");
    o.rowHighlight = false;
    o.skin = true;
    return o;
}

} // namespace cash_point_reports
