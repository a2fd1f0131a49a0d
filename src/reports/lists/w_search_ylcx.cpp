/*
 * Lists tomorrow's departures: the constructor fixes title, size and control places, and run() has
 * departures::build fill the store over db::sqlca().
 */
#include "reports/lists/w_search_ylcx.h"

#include "hotel/report_heading.h"
#include "platform/transaction.h"
#include "reports/lists/departures_data.h"
#include "reports/lists/list_window_frame.h"
#include "reports/lists/names.h"

// The false is horizontalScroll, the same option w_search_zzkr sets by name.
w_search_ylcx::w_search_ylcx(QWidget *parent)
    : reports::ReportWindow(
          QString::fromLatin1(names::w_search_ylcx),
          front_desk_lists::listWindowOptions(
              {QString::fromUtf8(departures::kTitle), {2350, 1696}, false,
               front_desk_lists::listPlaces({27, 12}, {320, 16}, {608, 16}, {9, 140, 2299, 1448})}),
          departures::d_ylcx(), parent)
{
}

void w_search_ylcx::run()
{
    Transaction &t = db::sqlca();
    if (!departures::build(t, reports::currentHeading(), store()))
        failedRead(t);
}
