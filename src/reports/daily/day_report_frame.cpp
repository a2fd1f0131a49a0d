/*
 * Supplies the geometry and options of the day report windows. The wide layout starts from the
 * common one and replaces places in it, so a change to the common one reaches both.
 */
#include "reports/daily/day_report_frame.h"

namespace daily_reports {

reports::Layout frameLayout()
{
    reports::Layout places = reports::compactStrip();
    places.result = {23, 252, 3205, 1684};
    places.note = {18, 1972, 1573, 48};
    return places;
}

reports::Layout wideLayout(int resultWidth)
{
    reports::Layout places = frameLayout();
    // Buttons run left to right: export starts at 2706 and is 288 wide, so it ends at 2994, where
    // close begins.
    places.run = {1961, 72, 329, 96};
    places.print = {2414, 76, 288, 92};
    places.exportButton = {2706, 80, 288, 92};
    places.close = {2994, 80, 288, 92};
    places.result = {14, 228, resultWidth, 1616};
    // Clears the place inherited from frameLayout.
    places.note = {};
    return places;
}

reports::Options dayWindowOptions(const DayWindow &window)
{
    reports::Options o;
    o.title = window.title;
    o.sizeUnits = window.sizeUnits;
    o.layout = window.layout;
    o.placement = reports::Placement::TopLevel;
    o.spanCaption = window.spanCaption;
    o.note = window.note;
    o.noteFace = window.noteFace;
    o.noteColour = window.noteColour;
    o.skin = window.skin;
    o.horizontalScroll = window.horizontalScroll;
    o.exportKind = reports::Export::Text;
    o.emptyStartTime = true;
    return o;
}

} // namespace daily_reports
