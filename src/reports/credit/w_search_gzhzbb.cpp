/*
 * Configures the shared credit frame for d_gzhzb, and on each run rebuilds the rows for the picked
 * span, calling failedRead() when the build reports a failure.
 */
#include "reports/credit/w_search_gzhzbb.h"

#include "hotel/report_heading.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "reports/credit/credit_report_frame.h"
#include "reports/credit/names.h"
#include "reports/credit/room_credit_data.h"

namespace {

reports::Options windowOptions()
{
    reports::Options o = credit_reports::frameOptions(QString::fromUtf8(room_credit::kReportName));
    o.sizeUnits = {3113, 2196};
    o.layout = reports::compactStrip();
    // Set after compactStrip(), whose result replaces the whole layout and would overwrite this
    // rectangle.
    o.layout.result = {9, 220, 3058, 1868};
    o.spanCaption = QStringLiteral("结帐时间");
    o.horizontalScroll = true;
    return o;
}

} // namespace

w_search_gzhzbb::w_search_gzhzbb(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_gzhzbb), windowOptions(), room_credit::d_gzhzb(), parent)
{
}

void w_search_gzhzbb::run()
{
    Transaction &t = result()->transObject();
    if (!room_credit::build(t, span(), reports::currentHeading(), store()))
        failedRead(t);
}
