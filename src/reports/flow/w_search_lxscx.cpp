/*
 * Shows the agency figures of a span in the shared report frame. The constructor passes title,
 * size and list definition to the base window; run() fills the store, sets the heading and only
 * then reports a failed read.
 */
#include "reports/flow/w_search_lxscx.h"

#include "hotel/report_heading.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "reports/flow/agency_performance_data.h"
#include "reports/flow/flow_report_frame.h"
#include "reports/flow/names.h"

namespace {

reports::Options windowOptions()
{
    reports::Options o = flow_reports::frameOptions(
        {.title = QString::fromUtf8(agency_performance::kTitle),
         .sizeUnits = {3200, 1952},
         .spanCaption = QStringLiteral("结帐时间")});
    return o;
}

} // namespace

w_search_lxscx::w_search_lxscx(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_lxscx), windowOptions(),
                            agency_performance::d_lxsbb(), parent)
{
    flow_reports::nameSpan(*this);
}

void w_search_lxscx::run()
{
    Transaction &t = result()->transObject();
    // Taken once, so that the rows and the span in the heading rest on the same two bounds.
    const reports::Span days = span();
    const bool read = agency_performance::build(t, days, store());
    // The heading after the rows, also when the read failed.
    reports::setHeader(store(), agency_performance::kHeader, reports::currentHeading(),
                       QString::fromUtf8(agency_performance::kTitle), days);
    if (!read)
        failedRead(t);
}
