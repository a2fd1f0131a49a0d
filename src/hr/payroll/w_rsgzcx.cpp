/*
 * Shows the payroll rows of one year and month in a report frame. The constructor places the
 * period fields and the buttons in a strip above the sheet. onOpen fills the fields from the
 * stored period and labels the amount columns, and run retrieves with whatever the fields show at
 * that moment. The labels are set at opening and not in run, so every query shows the same
 * headings.
 */
#include "hr/payroll/w_rsgzcx.h"

#include "hr/payroll/names.h"
#include "hr/payroll/payroll_period.h"
#include "hr/payroll/payroll_query_data.h"
#include "hr/payroll/payroll_sheet.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_picbutton.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// The window's inside and the strip above the sheet, in layout units.
constexpr int kWidth = 2900;
constexpr int kHeight = 1900;
constexpr int kStrip = 190;
constexpr int kMargin = 14;
constexpr int kButtonWidth = 288;
constexpr int kButtonHeight = 92;
// The period's group box ends at 14 + 1360 = 1374, so the button row starts 26 units to its right.
constexpr int kButtonsLeft = 1400;

reports::Options windowOptions()
{
    reports::Options o;
    o.title = QStringLiteral("工资查询");
    o.sizeUnits = {kWidth, kHeight};
    o.resultName = QStringLiteral("dw_1");
    o.span = false;  // a payroll year and month instead
    o.rowHighlight = false;
    return o;
}

nvo_color_editmask *periodField(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *field = ui::make<nvo_color_editmask>(parent, name, geometry);
    field->setSpin(true);
    return field;
}

} // namespace

w_rsgzcx::w_rsgzcx(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_rsgzcx), windowOptions(), payroll_query::d_rsgzbcx(), parent)
{
    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(kMargin, 0, 1360, kStrip - 10));
    st_1 = ui::label(this, "st_1", QStringLiteral("工资年度："), units::rect(40, 72, 360, 64));
    em_1 = periodField(this, "em_1", units::rect(400, 56, 300, 96));
    em_1->setMask(nvo_color_editmask::MaskType::Date, QStringLiteral("yyyy"));
    st_2 = ui::label(this, "st_2", QStringLiteral("工资月份："), units::rect(740, 72, 360, 64));
    em_2 = periodField(this, "em_2", units::rect(1100, 56, 240, 96));
    em_2->setMask(nvo_color_editmask::MaskType::Numeric, QStringLiteral("##"));
    em_2->setSpinRange(1, 12);

    // OK, print, save and exit in a row right of the period.
    uo_1 = ui::make<uo_picbutton_ok>(this, "uo_1");
    // uo_1 was made without a geometry; as the frame's runButton it is placed by the loop below
    // with the frame's other buttons.
    runButton = uo_1;
    connect(uo_1, &uo_picbutton::clicked, this, [this] { run(); });
    int x = kButtonsLeft;
    for (QWidget *button : {runButton, printButton, exportButton, closeButton}) {
        button->setGeometry(units::rect(x, 56, kButtonWidth, kButtonHeight));
        // The left edges are 1400, 1693, 1986 and 2279; the last button ends at 2567, inside the
        // width of 2900.
        x += kButtonWidth + 5;
    }
    // Comes to 2872 by 1686 units from (14, 200), which leaves the margin of 14 at the right and
    // the bottom.
    result()->setGeometry(units::rect(kMargin, kStrip + 10, kWidth - 2 * kMargin, kHeight - kStrip - 10 - kMargin));
    // What is typed changes only the sheet shown, for the print and the export.
    result()->setReadOnly(false);

    ui::setTabOrder({em_1, em_2, uo_1, printButton, exportButton, closeButton, result()});
}

void w_rsgzcx::onOpen()
{
    reports::ReportWindow::onOpen();
    Transaction &t = db::sqlca();
    // The two reads are independent: without a period the fields stay as built, and the items are
    // still read.
    if (const std::optional<payroll::Period> period = payroll::readPeriod(t)) {
        em_1->setText(period->year);
        em_2->setText(period->month);
    }
    // The headings of today's items stay for the life of the window.
    if (const std::optional<payroll::ItemColumns> items = payroll::ItemColumns::read(t))
        items->label(store());
}

void w_rsgzcx::run()
{
    // Year before month, as the arguments of d_rsgzbcx expect them. The rows and the month line
    // both use this one pair, so the line names the period that was asked for.
    const payroll::Period period{em_1->text().trimmed(), em_2->text().trimmed()};
    result()->retrieve({period.year, period.month});
    store().setText(QStringLiteral("t_3"), payroll_query::monthLine(period));
}
