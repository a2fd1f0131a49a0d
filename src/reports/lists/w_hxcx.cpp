/*
 * Shows the recorded wake-up calls and messages in a report window without a span, a run button or
 * an export. The options tell the shared report frame what to create, the constructor then moves
 * the list and the two remaining buttons, and run fills the store through wake_up_list::build.
 */
#include "reports/lists/w_hxcx.h"

#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "reports/lists/names.h"
#include "reports/lists/wake_up_list_data.h"
#include "platform/units.h"
#include "uikit/uo_commandbutton.h"

namespace {

constexpr QSize kSize{2400, 1400};
// 1400 - 120 = 1280. The list starts at 14 and is 1280 - 28 = 1252 high, so it ends at 1266, 14
// units above the buttons.
constexpr int kButtonsTop = kSize.height() - 120;

reports::Options windowOptions()
{
    reports::Options o;
    o.title = QString::fromUtf8(wake_up_list::kTitle);
    o.sizeUnits = kSize;
    o.placement = reports::Placement::TopLevel;
    o.buttons = reports::Buttons::Command;
    // The entries for run and export are left empty to go with the missing span and Export::None
    // above.
    o.commandButtons = {.run = {},
                        .runCaption = {},
                        .print = QStringLiteral("cb_1"),
                        .printCaption = QStringLiteral("打印"),
                        .exportButton = {},
                        .exportCaption = {},
                        .close = QStringLiteral("cb_2"),
                        .closeCaption = QStringLiteral("退出")};
    o.resultName = QStringLiteral("dw_1");
    o.span = false;
    o.horizontalScroll = false;
    o.exportKind = reports::Export::None;
    o.rowHighlight = false;
    o.skin = true;
    o.runAtOpen = true;
    return o;
}

} // namespace

w_hxcx::w_hxcx(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_hxcx), windowOptions(), wake_up_list::d_krhx(), parent)
{
    // No minimise box.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The list on top, print and exit side by side under it.
    result()->setGeometry(units::rect(14, 14, kSize.width() - 28, kButtonsTop - 28));
    // The cast relies on Buttons::Command in the options; with another button kind the pointer
    // might not be a uo_commandbutton. The buttons cover 900 to 1156 and 1244 to 1500, evenly
    // placed around the middle at 1200.
    static_cast<uo_commandbutton *>(printButton)->place(kSize.width() / 2 - 300, kButtonsTop, 256, 92);
    static_cast<uo_commandbutton *>(closeButton)->place(kSize.width() / 2 + 44, kButtonsTop, 256, 92);
    setTabOrder(result(), printButton);
    setTabOrder(printButton, closeButton);
}

// The failure is reported with the same transaction that did the read, since that is where the
// error is held.
void w_hxcx::run()
{
    Transaction &t = db::sqlca();
    if (!wake_up_list::build(t, store()))
        failedRead(t);
}
