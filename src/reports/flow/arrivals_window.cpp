/*
 * Gives the arrivals windows their common options: the flow frame with whole days, a width of 3400
 * and sideways scrolling.
 */
#include "reports/flow/arrivals_window.h"

#include "reports/flow/flow_report_frame.h"

namespace arrivals {

reports::Options windowOptions(const char *title)
{
    reports::Options o = flow_reports::frameOptions(
        {.title = QString::fromUtf8(title), .sizeUnits = {3400, 1960}, .spanCaption = QStringLiteral("登记时间")});
    // Has to follow frameOptions(), which sets it to false.
    o.horizontalScroll = true;
    return o;
}

} // namespace arrivals
