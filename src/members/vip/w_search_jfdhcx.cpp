#include "members/vip/w_search_jfdhcx.h"

#include "hotel/report_heading.h"
#include "members/vip/names.h"
#include "members/vip/redemption_report_data.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"

namespace {

reports::Options windowOptions()
{
    reports::Options o;
    o.title = QString::fromUtf8(redemption_report::kReportName);
    o.sizeUnits = {3800, 2000};
    o.spanCaption = QStringLiteral("兑换日期");
    return o;
}

} // namespace

w_search_jfdhcx::w_search_jfdhcx(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_jfdhcx), windowOptions(), redemption_report::d_dhjfcx(),
                            parent)
{
}

void w_search_jfdhcx::onOpen()
{
    reports::ReportWindow::onOpen();
    result()->setTransObject(db::sqlhy());
}

void w_search_jfdhcx::run()
{
    Transaction &t = result()->transObject();
    if (!redemption_report::build(t, span(), reports::currentHeading(), store()))
        failedRead(t);
}
