#include "reports/daily/day_report_frame.h"

namespace daily_reports {

reports::Options dayWindowOptions(const DayWindow &window)
{
    reports::Options o;
    o.title = window.title;
    o.sizeUnits = window.sizeUnits;
    o.placement = reports::Placement::TopLevel;
    o.spanCaption = window.spanCaption;
    o.note = window.note;
    o.skin = window.skin;
    o.horizontalScroll = window.horizontalScroll;
    o.exportKind = reports::Export::Text;
    return o;
}

} // namespace daily_reports
