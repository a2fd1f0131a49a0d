#include "reports/lists/w_search_zzjwkr.h"

#include "hotel/report_heading.h"
#include "platform/transaction.h"
#include "reports/lists/in_house_guests_data.h"
#include "reports/lists/list_window_frame.h"
#include "reports/lists/names.h"

// 4325 units wide by design; narrowed to fit the frame, the list scrolls sideways.
w_search_zzjwkr::w_search_zzjwkr(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_zzjwkr),
                            front_desk_lists::listWindowOptions(
                                {QString::fromUtf8(in_house_guests::kForeign.title), {3600, 2008}, true}),
                            in_house_guests::dw_search_user_cx2(), parent)
{
}

void w_search_zzjwkr::run()
{
    Transaction &t = db::sqlca();
    if (!in_house_guests::build(t, in_house_guests::kForeign, reports::currentHeading(), store()))
        failedRead(t);
}
