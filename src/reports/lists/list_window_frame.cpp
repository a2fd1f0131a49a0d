#include "reports/lists/list_window_frame.h"

#include "platform/dw_store.h"

namespace front_desk_lists {

reports::Options listWindowOptions(const ListWindow &window)
{
    reports::Options o;
    o.title = window.title;
    o.sizeUnits = window.sizeUnits;
    o.placement = reports::Placement::TopLevel;
    o.resultName = QStringLiteral("dw_1");
    o.span = false;
    o.horizontalScroll = window.horizontalScroll;
    o.exportKind = reports::Export::Text;
    o.rowHighlight = false;
    o.runAtOpen = true;
    return o;
}

void setHeading(dw::DataStore &store, const reports::Heading &heading, const QString &title)
{
    store.setText(QStringLiteral("t_1"), reports::titleText(heading, title));
    store.setText(QStringLiteral("t_2"), reports::reportTimeText(heading.printedAt));
}

} // namespace front_desk_lists
