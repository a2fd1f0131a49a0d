#include "reports/credit/w_search_qdcx.h"

#include "hotel/report_heading.h"
#include "platform/transaction.h"
#include "reports/credit/credit_report_frame.h"
#include "reports/credit/names.h"
#include "reports/credit/unit_credit_data.h"

w_search_qdcx::w_search_qdcx(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_qdcx),
                            credit_reports::frameOptions(QStringLiteral("挂帐客人报表")), unit_credit::d_gzcx(), parent)
{
}

// A failed read shows nothing: the list stays empty under its headings.
void w_search_qdcx::run()
{
    unit_credit::build(db::sqlca(), span(), reports::currentHeading(), store());
}
