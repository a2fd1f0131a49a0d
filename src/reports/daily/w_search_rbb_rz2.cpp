/*
 * Shows the group guests' check-ins of a span. checkins::kGroups supplies the title in
 * windowOptions() and picks the rows in run(), and the constructor passes the dw_rbb_rz2
 * definition, so a change of kind has to touch all three places.
 */
#include "reports/daily/w_search_rbb_rz2.h"

#include "hotel/report_heading.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "reports/daily/checkins_data.h"
#include "reports/daily/day_report_frame.h"
#include "reports/daily/names.h"

namespace {

reports::Options windowOptions()
{
    // The layout gets 4050, 51 units less than the window's width of 4101, so the two numbers
    // change together.
    return daily_reports::dayWindowOptions({.title = QString::fromUtf8(checkins::kGroups.reportName),
                                            .sizeUnits = {4101, 2052},
                                            .spanCaption = QStringLiteral("入住时间"),
                                            .note = QString(),
                                            .skin = false,
                                            .horizontalScroll = false,
                                            .layout = daily_reports::wideLayout(4050)});
}

} // namespace

w_search_rbb_rz2::w_search_rbb_rz2(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_rbb_rz2), windowOptions(), checkins::dw_rbb_rz2(), parent)
{
}

void w_search_rbb_rz2::run()
{
    // Taken from the result control, and handed on to failedRead when build returns false.
    Transaction &t = result()->transObject();
    if (!checkins::build(t, checkins::kGroups, span(), reports::currentHeading(), store()))
        failedRead(t);
}
