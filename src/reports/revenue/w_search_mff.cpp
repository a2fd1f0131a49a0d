/*
 * Sets up the report of free stays, with a skin and a note on what settled means, and fills it on
 * each run. run passes the chosen span, the current heading and the window's store to
 * complimentary::build on the shared transaction; a false result goes to failedRead.
 */
#include "reports/revenue/w_search_mff.h"

#include "hotel/report_heading.h"
#include "platform/transaction.h"
#include "reports/revenue/complimentary_data.h"
#include "reports/revenue/names.h"

namespace {

reports::Options windowOptions()
{
    reports::Options o;
    o.title = QStringLiteral("免费房报表");
    o.placement = reports::Placement::TopLevel;
    o.spanCaption = QStringLiteral("结帐时间");
    o.skin = true;
    o.note = QStringLiteral("注:是否结帐指的是前台是否做结帐操作,也可能客人挂帐未结");
    o.escapeCloses = false;  // no cancel button
    return o;
}

} // namespace

w_search_mff::w_search_mff(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_mff), windowOptions(), complimentary::dw_mff(), parent)
{
}

void w_search_mff::run()
{
    Transaction &t = db::sqlca();
    if (!complimentary::build(t, span(), reports::currentHeading(), store()))
        failedRead(t);
}
