#include "charges/cash_point_reports/w_sysptj.h"

#include "charges/cash_point_reports/cash_point_sales_data.h"
#include "charges/cash_point_reports/names.h"
#include "charges/cash_point_reports/report_options.h"
#include "charges/cash_points/cash_points_data.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"

#include <QGroupBox>
#include <QLabel>

namespace {

constexpr int kChoiceWidth = 800;  // the room the choice takes at the left of the span

} // namespace

w_sysptj::w_sysptj(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_sysptj),
                            cash_point_reports::windowOptions(QStringLiteral("收银点销售按商品统计"), {2176, 1412}),
                            cash_point_sales::d_sysptj(), parent)
{
    makeRoomForChoice();
    st_1 = ui::label(this, "st_1", QStringLiteral("选择收银点："), units::rect(30, 96, 380, 60));
    ddlb_1 = ui::make<nvo_color_dropdownlist>(this, "ddlb_1", units::rect(410, 80, 420, 92));
    ddlb_1->setSorted(true);
    st_1->setBuddy(ddlb_1);
    em_1->setText(QStringLiteral("00:00"));
    ui::setTabOrder({ddlb_1, uo_1, em_1, uo_2, em_2, runButton, printButton, exportButton, result()});
}

// The span and the buttons move right by the choice's room; the frame, the result and the window
// widen by as much.
void w_sysptj::makeRoomForChoice()
{
    const int dx = units::toPixelsX(kChoiceWidth);
    for (QWidget *control : QList<QWidget *>{st_6, uo_1, em_1, st_4, uo_2, em_2, runButton, printButton, exportButton})
        control->move(control->x() + dx, control->y());
    gb_3->resize(gb_3->width() + dx, gb_3->height());
    result()->resize(result()->width() + dx, result()->height());
    setFixedSize(width() + dx, height());
}

void w_sysptj::onOpen()
{
    reports::ReportWindow::onOpen();
    ddlb_1->clear();
    // Every point by its name as stored, one whose name is blank too; the list sorts them. A
    // failed read leaves the choice empty.
    if (const auto points = cash_points::readStoredCashPointNames(db::sqlca()))
        ddlb_1->addItems(*points);
    ddlb_1->setCurrentIndex(ddlb_1->count() > 0 ? 0 : -1);
}

void w_sysptj::run()
{
    Transaction &t = result()->transObject();
    if (!cash_point_sales::build(t, span(), ddlb_1->currentText(), store()))
        failedRead(t);
}
