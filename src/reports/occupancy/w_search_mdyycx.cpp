#include "reports/occupancy/w_search_mdyycx.h"

#include "hotel/report_heading.h"
#include "platform/clock.h"
#include "platform/dw_control.h"
#include "platform/messagebox.h"
#include "reports/occupancy/names.h"
#include "reports/occupancy/occupancy_feedback.h"
#include "reports/occupancy/store_summary_data.h"

#include <QApplication>

namespace {

reports::Options windowOptions()
{
    reports::Options o;
    o.title = QStringLiteral("各门店营业综合分析报表");
    o.sizeUnits = {3049, 2000};
    o.placement = reports::Placement::TopLevel;
    o.spanCaption = QStringLiteral("选择日期段");
    o.horizontalScroll = false;
    return o;
}

// Asked under the ordinary pointer; the busy one comes back for the stores after.
bool askToGoOn(const QString &store)
{
    QApplication::restoreOverrideCursor();
    const int answer = msg::messageBox(QStringLiteral("询问"), store + QStringLiteral("数据库连接失败,是否继续?"),
                                       msg::Icon::Question, msg::Buttons::YesNo, 2);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return answer == 1;
}

} // namespace

w_search_mdyycx::w_search_mdyycx(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_mdyycx), windowOptions(), store_summary::d_mdyycx(),
                            parent)
{
}

void w_search_mdyycx::run()
{
    const reports::Span bounds = span();
    {
        occupancy_feedback::BusyPointer busy;
        // Each store's row shows as soon as it is read; the operator's input waits for the run.
        store_summary::build(result()->transObject(), bounds, store(), askToGoOn,
                             [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    }
    reports::Heading heading = reports::currentHeading();
    heading.printedAt = f_getdate();  // the main database server's clock
    store_summary::setHeader(store(), heading, bounds);
}
