/*
 * Runs the settlement report over the chosen span: options and layout are fixed at construction,
 * the connection is bound on opening, and a run builds into the window's store over it.
 */
#include "members/meeting_rooms/w_search_hyscx.h"

#include "hotel/report_heading.h"
#include "members/meeting_rooms/names.h"
#include "members/meeting_rooms/settlement_report_data.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"

namespace {

reports::Options windowOptions()
{
    reports::Options o;
    o.title = QString::fromUtf8(settlement_report::kReportName);
    o.sizeUnits = {4000, 2000};
    o.spanCaption = QStringLiteral("结算日期");
    return o;
}

} // namespace

w_search_hyscx::w_search_hyscx(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_hyscx), windowOptions(), settlement_report::d_hysb(),
                            parent)
{
}

void w_search_hyscx::onOpen()
{
    reports::ReportWindow::onOpen();
    result()->setTransObject(db::sqlca());
}

void w_search_hyscx::run()
{
    // The transaction bound in onOpen; a failed build is reported from the same object.
    Transaction &t = result()->transObject();
    if (!settlement_report::build(t, span(), reports::currentHeading(), store()))
        failedRead(t);
}
