/*
 * Sets up the guest settlement report on the common report window and fills it for the chosen
 * span. The constructor passes options and definition to the base class, then renames the
 * inherited controls and makes room for a two-line note. A run, the first of them at open,
 * rebuilds the store and reports a failed read.
 */
#include "reports/income/w_report_jzmx.h"

#include "hotel/report_heading.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "reports/income/guest_checkout_data.h"
#include "reports/income/names.h"

#include <QGroupBox>
#include <QLabel>

namespace {

reports::Options windowOptions()
{
    reports::Options o;
    o.title = QStringLiteral("客人结帐汇总报表");
    o.sizeUnits = {3600, 2000};
    o.placement = reports::Placement::TopLevel;
    o.buttons = reports::Buttons::Command;
    o.commandButtons.print = QStringLiteral("cb_3");
    o.commandButtons.printCaption = QStringLiteral("打  印");
    o.resultName = QStringLiteral("dw_1");
    o.spanCaption = QStringLiteral("结帐时间");
    o.exportKind = reports::Export::None;
    o.rowHighlight = false;
    o.skin = true;
    o.runAtOpen = true;
    o.note = QStringLiteral("注：该报表反映日期段内实收的营业款，对签单客人要签单付款后才会体现在该报表中现金一栏中，"
                            "对中途结帐客人要待客人全部结帐离开才会在此报表体现");
    return o;
}

} // namespace

w_report_jzmx::w_report_jzmx(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_report_jzmx), windowOptions(), guest_checkout::dw_jzbb(),
                            parent)
{
    // This window's names for the frame's controls.
    st_1->setObjectName(QStringLiteral("st_2"));
    // Only the object names change. The members keep theirs, so st_1 in the code below is still
    // the note, although its object name is now st_2.
    st_6->setObjectName(QStringLiteral("st_1"));
    st_4->setObjectName(QStringLiteral("st_3"));
    gb_3->setObjectName(QStringLiteral("gb_1"));
    // The long note takes two lines under a shorter result.
    constexpr int kSecondLine = 100;
    QRect grid = result()->geometry();
    // The result gives up 100 layout units of height and the note gains the same 100, so the two
    // together take no more room than before, apart from the 16-unit gap.
    grid.setHeight(grid.height() - units::toPixelsY(kSecondLine));
    result()->setGeometry(grid);
    st_1->setWordWrap(true);
    st_1->setGeometry(grid.left(), grid.bottom() + units::toPixelsY(16), grid.width(),
                      st_1->height() + units::toPixelsY(kSecondLine));
}

void w_report_jzmx::run()
{
    Transaction &t = db::sqlca();
    if (!guest_checkout::build(t, span(), reports::currentHeading(), store()))
        failedRead(t);
}
