/*
 * Gives two report windows their common options and their run; each subclass supplies only name,
 * title, placement, layout and the Esc choice. run needs no case for either window, because
 * room_takings::build takes the title from the layout held in the store. A failed read is passed
 * to failedRead with the transaction that carries its error text.
 */
#include "reports/revenue/room_takings_window.h"

#include "hotel/report_heading.h"
#include "platform/transaction.h"
#include "reports/revenue/room_takings_data.h"

namespace {

reports::Options takingsOptions(const QString &title, reports::Placement placement, bool escapeCloses)
{
    reports::Options o;
    o.title = title;
    o.sizeUnits = QSize(3600, 2000);
    o.placement = placement;
    o.escapeCloses = escapeCloses;
    o.note = QStringLiteral("注:该报表统计需要启用后台自动取房费入报表系统");
    return o;
}

} // namespace

RoomTakingsWindow::RoomTakingsWindow(const QString &windowName, const QString &title, reports::Placement placement,
                                     const dw::Definition &report, bool escapeCloses, QWidget *parent)
    : reports::ReportWindow(windowName, takingsOptions(title, placement, escapeCloses), report, parent)
{
}

void RoomTakingsWindow::run()
{
    Transaction &t = db::sqlca();
    if (!room_takings::build(t, span(), reports::currentHeading(), store()))
        failedRead(t);
}
