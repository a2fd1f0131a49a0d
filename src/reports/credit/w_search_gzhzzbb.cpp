/*
 * Fills d_gzhzzb over two connections, the list's own and db::sqlcy(), inside the shared credit
 * frame, and answers a false result with failedRead().
 */
#include "reports/credit/w_search_gzhzzbb.h"

#include "hotel/report_heading.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "reports/credit/credit_report_frame.h"
#include "reports/credit/names.h"
#include "reports/credit/room_bath_catering_data.h"

namespace {

// A free function, because it runs before the base class is constructed. The strip and the list
// rectangle stay as frameOptions() gives them.
reports::Options windowOptions()
{
    reports::Options o = credit_reports::frameOptions(QString::fromUtf8(room_bath_catering::kWindowTitle));
    o.sizeUnits = {3113, 2196};
    o.spanCaption = QStringLiteral("结帐时间");
    o.horizontalScroll = true;
    return o;
}

} // namespace

w_search_gzhzzbb::w_search_gzhzzbb(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_gzhzzbb), windowOptions(),
                            room_bath_catering::d_gzhzzb(), parent)
{
}

void w_search_gzhzzbb::run()
{
    Transaction &t = result()->transObject();
    if (!room_bath_catering::build(t, db::sqlcy(), span(), reports::currentHeading(), store()))
        failedRead(t);
}
