/*
 * Lists the guests in house: windowOptions() describes a wide window that scrolls sideways, and
 * run() has inhouse_list::build fill the store under the current heading.
 */
#include "reports/lists/w_search_zzkr.h"

#include "hotel/report_heading.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "reports/lists/inhouse_list_data.h"
#include "reports/lists/list_window_frame.h"
#include "reports/lists/names.h"

namespace {

reports::Options windowOptions()
{
    return front_desk_lists::listWindowOptions(
        {.title = QString::fromUtf8(inhouse_list::kTitle),
         .sizeUnits = {4704, 1988},
         .horizontalScroll = true,
         .layout = front_desk_lists::listPlaces({23, 8}, {315, 12}, {603, 12}, {9, 100, 4667, 1784})});
}

} // namespace

w_search_zzkr::w_search_zzkr(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_zzkr), windowOptions(), inhouse_list::dw_search_user_cx9(),
                            parent)
{
}

void w_search_zzkr::run()
{
    // Taken from the list control, where most sibling lists name db::sqlca(); the rows therefore
    // come from whatever connection the list is bound to.
    Transaction &t = result()->transObject();
    if (!inhouse_list::build(t, reports::currentHeading(), store()))
        failedRead(t);
}
