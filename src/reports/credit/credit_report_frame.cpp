/*
 * Builds the report-frame options common to the credit windows; only the title varies by caller.
 */
#include "reports/credit/credit_report_frame.h"

namespace credit_reports {

reports::Options frameOptions(const QString &title)
{
    reports::Options o;
    o.title = title;
    o.spanCaption = QStringLiteral("挂帐日期");
    o.horizontalScroll = false;
    o.exportKind = reports::Export::Text;
    return o;
}

} // namespace credit_reports
