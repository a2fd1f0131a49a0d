/*
 * Lists the group members in house with the builder w_search_zzjwkr uses, but with kGroups as the
 * selection. No control places are passed, so the defaults of listWindowOptions apply, and the
 * true turns on the sideways scrolling that the narrowed width needs.
 */
#include "reports/lists/w_search_zzttkr.h"

#include "hotel/report_heading.h"
#include "platform/transaction.h"
#include "reports/lists/in_house_guests_data.h"
#include "reports/lists/list_window_frame.h"
#include "reports/lists/names.h"

// 4325 units wide by design; narrowed to fit the frame, the list scrolls sideways.
w_search_zzttkr::w_search_zzttkr(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_zzttkr),
                            front_desk_lists::listWindowOptions(
                                {QString::fromUtf8(in_house_guests::kGroups.title), {3600, 2008}, true}),
                            in_house_guests::dw_search_user_cx4(), parent)
{
}

void w_search_zzttkr::run()
{
    Transaction &t = db::sqlca();
    if (!in_house_guests::build(t, in_house_guests::kGroups, reports::currentHeading(), store()))
        failedRead(t);
}
