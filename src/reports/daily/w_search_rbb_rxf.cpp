/*
 * Opens the day's guest consumption report and fills it on request. The constructor gives the base
 * window its title, size, blue note and the d_rxf definition; run() passes the base's span and
 * store to guest_consumption::build.
 */
#include "reports/daily/w_search_rbb_rxf.h"

#include "hotel/report_heading.h"
#include "platform/transaction.h"
#include "reports/daily/day_report_frame.h"
#include "reports/daily/guest_consumption_data.h"
#include "reports/daily/names.h"

w_search_rbb_rxf::w_search_rbb_rxf(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_rbb_rxf),
                            daily_reports::dayWindowOptions(
                                {.title = QStringLiteral("当日客人消费报表"),
                                 .sizeUnits = QSize(3278, 2116),
                                 .note = QStringLiteral("注：余额为客人的总押金-总消费，当日退房客人余额为0"),
                                 .horizontalScroll = true,
                                 .layout = daily_reports::frameLayout(),
                                 .noteColour = QColor(0, 0, 255)}),
                            guest_consumption::d_rxf(), parent)
{
}

void w_search_rbb_rxf::run()
{
    Transaction &t = db::sqlca();
    // failedRead gets the same transaction that build read through, so a failure is reported from
    // the connection it happened on.
    if (!guest_consumption::build(t, span(), reports::currentHeading(), store()))
        failedRead(t);
}
