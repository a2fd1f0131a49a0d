/*
 * Sets up the rate discount report and fills it on each run. The window title comes from the data
 * module's own report name. run reads through the result control's transaction and gives that same
 * object to failedRead, so the error shown belongs to this read.
 */
#include "reports/revenue/w_search_zkbb.h"

#include "hotel/report_heading.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "reports/revenue/names.h"
#include "reports/revenue/rate_discount_data.h"

namespace {

reports::Options windowOptions()
{
    reports::Options o;
    o.title = QString::fromUtf8(rate_discount::kReportName);
    o.sizeUnits = {3049, 2044};
    o.spanCaption = QStringLiteral("退房时间");
    o.horizontalScroll = false;
    o.skin = true;
    return o;
}

} // namespace

w_search_zkbb::w_search_zkbb(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_zkbb), windowOptions(), rate_discount::dw_rbb_zkb(), parent)
{
}

void w_search_zkbb::run()
{
    Transaction &t = result()->transObject();
    if (!rate_discount::build(t, span(), reports::currentHeading(), store()))
        failedRead(t);
}
