/*
 * Binds the takings report by payment kind to the shared report window: the constructor hands over
 * name, options and grid definition, and run() refills the window's store for the chosen span.
 */
#include "charges/cash_point_reports/w_sytj.h"

#include "charges/cash_point_reports/cash_point_income_data.h"
#include "charges/cash_point_reports/names.h"
#include "charges/cash_point_reports/report_options.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"

w_sytj::w_sytj(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_sytj),
                            cash_point_reports::windowOptions(QStringLiteral("收银点营业收入统计"), {2331, 1484}),
                            cash_point_income::d_sytj(), parent)
{
}

void w_sytj::run()
{
    Transaction &t = result()->transObject();
    if (!cash_point_income::build(t, span(), store()))
        failedRead(t);
}
