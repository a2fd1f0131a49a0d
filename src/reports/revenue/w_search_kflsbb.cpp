/*
 * Sets up the room journal window and fills it on each run. run works on the transaction of the
 * result control, and hands the same one to failedRead, since a failed build leaves its error
 * there. The span and the heading are taken afresh each time.
 */
#include "reports/revenue/w_search_kflsbb.h"

#include "hotel/report_heading.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "reports/revenue/names.h"
#include "reports/revenue/room_journal_data.h"

namespace {

reports::Options journalOptions()
{
    reports::Options o;
    o.title = QStringLiteral("客房流水报表");
    o.placement = reports::Placement::TopLevel;
    o.spanCaption = QStringLiteral("结帐时间");
    o.escapeCloses = false;  // no cancel button
    return o;
}

} // namespace

w_search_kflsbb::w_search_kflsbb(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_kflsbb), journalOptions(), room_journal::d_kflsb(), parent)
{
}

void w_search_kflsbb::run()
{
    Transaction &t = result()->transObject();
    if (!room_journal::build(t, span(), reports::currentHeading(), store()))
        failedRead(t);
}
