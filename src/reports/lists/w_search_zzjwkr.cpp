/*
 * Lists the foreign guests in house through in_house_guests::build, which w_search_zzttkr also
 * calls, so a change to that builder reaches both windows.
 */
#include "reports/lists/w_search_zzjwkr.h"

#include "hotel/report_heading.h"
#include "platform/transaction.h"
#include "reports/lists/in_house_guests_data.h"
#include "reports/lists/list_window_frame.h"
#include "reports/lists/names.h"

w_search_zzjwkr::w_search_zzjwkr(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_zzjwkr),
                            front_desk_lists::listWindowOptions(
                                {QString::fromUtf8(in_house_guests::kForeign.title), {4325, 2008}, false,
                                 front_desk_lists::listPlaces({23, 8}, {315, 12}, {603, 12}, {9, 100, 4293, 1784})}),
                            in_house_guests::dw_search_user_cx2(), parent)
{
}

// kForeign selects the rows here and gives the constructor its title; both places must name the
// same selection, or the title would not fit the list.
void w_search_zzjwkr::run()
{
    Transaction &t = db::sqlca();
    if (!in_house_guests::build(t, in_house_guests::kForeign, reports::currentHeading(), store()))
        failedRead(t);
}
