/*
 * Turns a short window description into full report options, builds the button rectangles and
 * writes the two heading lines into a store. The options come back as a plain value that a window
 * may still change: w_search_cfqd switches the span on and the run at opening off.
 */
#include "reports/lists/list_window_frame.h"

#include "platform/dw_store.h"

namespace front_desk_lists {

reports::Options listWindowOptions(const ListWindow &window)
{
    reports::Options o;
    o.title = window.title;
    o.sizeUnits = window.sizeUnits;
    o.layout = window.layout;
    o.placement = reports::Placement::TopLevel;
    o.resultName = QStringLiteral("dw_1");
    o.span = false;
    o.horizontalScroll = window.horizontalScroll;
    o.exportKind = reports::Export::Text;
    o.rowHighlight = false;
    o.runAtOpen = true;
    return o;
}

reports::Layout listPlaces(QPoint print, QPoint save, QPoint exit, const QRect &list)
{
    const QSize button(288, 92);
    // Only the corners vary: a print corner at (10, 20) gives a rectangle from there, 288 wide and
    // 92 high.
    return {.print = QRect(print, button), .exportButton = QRect(save, button), .close = QRect(exit, button), .result = list};
}

void setHeading(dw::DataStore &store, const reports::Heading &heading, const QString &title)
{
    store.setText(QStringLiteral("t_1"), reports::titleText(heading, title));
    store.setText(QStringLiteral("t_2"), reports::reportTimeText(heading.printedAt));
}

} // namespace front_desk_lists
