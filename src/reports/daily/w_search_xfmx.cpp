#include "reports/daily/w_search_xfmx.h"

#include "hotel/report_heading.h"
#include "platform/transaction.h"
#include "reports/daily/day_report_frame.h"
#include "reports/daily/names.h"
#include "reports/daily/room_consumption_data.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The frame's places, the report as wide as the window. Resizable, the run button "查询", the
// report in dw_1 (a row click highlights nothing); em_2 opens at "23:59" (end of the day).
reports::Options windowOptions()
{
    reports::Layout places = daily_reports::frameLayout();
    places.result = {23, 252, 3744 - 2 * 23, 1692};
    places.note = {18, 1980, 1573, 48};
    reports::Options o = daily_reports::dayWindowOptions(
        {.title = QString::fromUtf8(room_consumption::kReportName),
         .sizeUnits = {3744, 2124},
         .spanCaption = QString(),
         .note = QStringLiteral("注：报表时间指客人入住或退房的时间，统计的消费都是客人的总消费"),
         .skin = true,
         .horizontalScroll = true,
         .layout = places});
    o.resizable = true;
    o.resultName = QStringLiteral("dw_1");
    o.commandButtons.runCaption = QStringLiteral("查询");
    o.rowHighlight = false;
    return o;
}

} // namespace

w_search_xfmx::w_search_xfmx(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_xfmx), windowOptions(), room_consumption::d_xfmx(),
                            parent)
{
    // The window's own names of the frame's controls.
    runButton->setObjectName(QStringLiteral("cb_1"));
    gb_3->setObjectName(QStringLiteral("gb_1"));
    st_1->setObjectName(QStringLiteral("st_3"));
    st_6->setObjectName(QStringLiteral("st_1"));
    st_4->setObjectName(QStringLiteral("st_2"));
}

void w_search_xfmx::run()
{
    Transaction &t = db::sqlca();
    if (!room_consumption::build(t, span(), reports::currentHeading().hotelName, store()))
        failedRead(t);
}
