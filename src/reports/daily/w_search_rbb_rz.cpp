/*
 * Shows the individual guests' check-ins of a span. The title, the column definition and the rows
 * have to belong together: windowOptions() and run() both take checkins::kSingles, and the
 * constructor passes dw_rbb_rz to match.
 */
#include "reports/daily/w_search_rbb_rz.h"

#include "hotel/report_heading.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "reports/daily/checkins_data.h"
#include "reports/daily/day_report_frame.h"
#include "reports/daily/names.h"

namespace {

reports::Options windowOptions()
{
    // The layout gets 4101, 50 units less than the window's width of 4151, so the two numbers
    // change together.
    return daily_reports::dayWindowOptions({.title = QString::fromUtf8(checkins::kSingles.reportName),
                                            .sizeUnits = {4151, 1980},
                                            .spanCaption = QStringLiteral("入住时间"),
                                            .note = QString(),
                                            .skin = false,
                                            .horizontalScroll = false,
                                            .layout = daily_reports::wideLayout(4101)});
}

} // namespace

w_search_rbb_rz::w_search_rbb_rz(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_rbb_rz), windowOptions(), checkins::dw_rbb_rz(), parent)
{
}

void w_search_rbb_rz::run()
{
    // The transaction comes from the result control; build and failedRead must share it.
    Transaction &t = result()->transObject();
    if (!checkins::build(t, checkins::kSingles, span(), reports::currentHeading(), store()))
        failedRead(t);
}
