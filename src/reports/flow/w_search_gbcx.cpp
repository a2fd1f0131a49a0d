/*
 * Builds a report window with its own places for the pickers and buttons, and fills its list on
 * demand. The constructor hands the options and the list definition to the base window; run() then
 * writes the title into the base's store and has nationality::build read the rows for the current
 * span.
 */
#include "reports/flow/w_search_gbcx.h"

#include "hotel/report_heading.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "reports/flow/flow_report_frame.h"
#include "reports/flow/names.h"
#include "reports/flow/nationality_data.h"

namespace {

// The pickers one above the other in gb_1 with the query button; the buttons beside it.
reports::Options windowOptions()
{
    reports::Options o =
        flow_reports::frameOptions({.title = QString::fromUtf8(nationality::kTitle), .sizeUnits = {2313, 2104}});
    const QSize button(288, 92);
    // The second picker starts at 172, just below the first, which ends at 68 + 96 = 164; it ends
    // at 268, inside the box's height of 276.
    o.layout = {.spanBox = {41, 0, 905, 276},
                .from = {64, 68, 64, 72},
                .start = {160, 68, 489, 96},
                .to = {64, 196, 91, 60},
                .end = {160, 172, 489, 96},
                .run = {686, 108, 238, 92},
                .print = QRect(QPoint(960, 112), button),
                .exportButton = QRect(QPoint(1239, 112), button),
                .close = QRect(QPoint(1522, 112), button),
                .result = {37, 308, 2226, 1680}};
    o.spanCaption = QStringLiteral("结帐时间");
    return o;
}

} // namespace

w_search_gbcx::w_search_gbcx(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_gbcx), windowOptions(), nationality::d_gbfx(), parent)
{
    flow_reports::nameSpan(*this);
}

void w_search_gbcx::run()
{
    // The rows are read, and a failure is reported, on the list's own transaction.
    Transaction &t = result()->transObject();
    // The title before the rows; no span or print-time line.
    store().setText(QStringLiteral("t_1"),
                    reports::titleText(reports::currentHeading(), QString::fromUtf8(nationality::kTitle)));
    if (!nationality::build(t, span(), store()))
        failedRead(t);
}
