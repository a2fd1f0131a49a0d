/*
 * Fills the unsettled check-outs list: the constructor hands title, size and the d_tfwj definition
 * to the base, and run() builds the rows over db::sqlca() under the current heading, passing a
 * failed read to failedRead().
 */
#include "reports/lists/w_search_tfwjcx.h"

#include "hotel/report_heading.h"
#include "platform/transaction.h"
#include "reports/lists/list_window_frame.h"
#include "reports/lists/names.h"
#include "reports/lists/unsettled_checkouts_data.h"

w_search_tfwjcx::w_search_tfwjcx(QWidget *parent)
    : reports::ReportWindow(
          QString::fromLatin1(names::w_search_tfwjcx),
          front_desk_lists::listWindowOptions({QString::fromUtf8(unsettled_checkouts::kTitle), {2391, 1696}}),
          unsettled_checkouts::d_tfwj(), parent)
{
}

void w_search_tfwjcx::run()
{
    Transaction &t = db::sqlca();
    if (!unsettled_checkouts::build(t, reports::currentHeading(), store()))
        failedRead(t);
}
