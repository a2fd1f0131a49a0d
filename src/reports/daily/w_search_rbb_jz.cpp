/*
 * Shows the check-outs of a span in a window built on the shared day report frame. The constructor
 * gives the base class the window options and the checkouts layout; run then passes the chosen
 * span and the current heading to checkouts::build, which fills the store.
 */
#include "reports/daily/w_search_rbb_jz.h"

#include "hotel/report_heading.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "reports/daily/checkouts_data.h"
#include "reports/daily/day_report_frame.h"
#include "reports/daily/names.h"

namespace {

// The note under the report in Arial.
reports::Options windowOptions()
{
    reports::Layout places = daily_reports::wideLayout(3941);
    // Set before places is copied into the options below; the note ends at 1928 (1868 + 60),
    // within the window's height of 2044.
    places.note = {9, 1868, 1463, 60};
    return daily_reports::dayWindowOptions({.title = QString::fromUtf8(checkouts::kReportName),
                                            .sizeUnits = {3991, 2044},
                                            .spanCaption = QStringLiteral("退房时间"),
                                            .note = QStringLiteral("注:是否结帐指的是前台是否做结帐操作,也可能客人挂帐未结"),
                                            .skin = true,
                                            .horizontalScroll = false,
                                            .layout = places,
                                            .noteFace = QStringLiteral("Arial")});
}

} // namespace

w_search_rbb_jz::w_search_rbb_jz(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_rbb_jz), windowOptions(), checkouts::dw_rbb_jz(), parent)
{
}

void w_search_rbb_jz::run()
{
    Transaction &t = result()->transObject();
    if (!checkouts::build(t, span(), reports::currentHeading(), store()))
        failedRead(t);
}
