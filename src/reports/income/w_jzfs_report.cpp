/*
 * Shows the cashiers' takings in a report window: the options and the definition go to the base
 * class, and each run fills its store for the chosen span.
 */
#include "reports/income/w_jzfs_report.h"

#include "hotel/report_heading.h"
#include "platform/transaction.h"
#include "reports/income/cashier_data.h"
#include "reports/income/names.h"

namespace {

reports::Options windowOptions()
{
    reports::Options o;
    o.title = QStringLiteral("客房收银员收银汇总报表");
    o.placement = reports::Placement::TopLevel;
    o.spanCaption = QStringLiteral("结帐时间");
    o.skin = true;
    o.rowHighlight = false;
    o.escapeCloses = false;  // no cancel button
    return o;
}

} // namespace

w_jzfs_report::w_jzfs_report(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_jzfs_report), windowOptions(), cashier::d_jzfs(), parent)
{
}

void w_jzfs_report::run()
{
    Transaction &t = db::sqlca();
    // A failed build is reported with the same transaction, which holds the error.
    if (!cashier::build(t, span(), reports::currentHeading(), store()))
        failedRead(t);
}
