/*
 * Asks for a span and turns it into a print preview, with no report on the screen. The constructor
 * arranges the dialog's two buttons and hides the result control, which still holds the report. A
 * run fills that store, then previews it and closes the dialog; after a failed read the dialog
 * stays open for another try.
 */
#include "reports/income/w_report_room.h"

#include "hotel/report_heading.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "reports/income/names.h"
#include "reports/income/room_checkout_data.h"
#include "uikit/uo_commandbutton.h"

#include <QGroupBox>
#include <QLabel>

namespace {

constexpr int kButtonWidth = 256;
constexpr int kButtonHeight = 84;

reports::Options windowOptions()
{
    reports::Options o;
    o.title = QStringLiteral("客房结帐报表");
    // Just large enough for the buttons placed below: they end at 2330 + 256 = 2586 across and 120
    // + 84 = 204 down.
    o.sizeUnits = {2620, 220};
    o.buttons = reports::Buttons::Command;
    o.commandButtons = {.run = QStringLiteral("cb_1"),
                        .runCaption = QStringLiteral("确定"),
                        .close = QStringLiteral("cb_2"),
                        .closeCaption = QStringLiteral("关闭")};
    o.resultName = QStringLiteral("dw_1");
    o.spanCaption = QStringLiteral("选择结帐日期");
    o.startDaysBack = 30;
    o.exportKind = reports::Export::None;
    o.rowHighlight = false;
    return o;
}

} // namespace

w_report_room::w_report_room(QWidget *parent)
    : reports::ReportDialog(QString::fromLatin1(names::w_report_room), windowOptions(), room_checkout::dw_report_room2(),
                            parent)
{
    gb_3->setObjectName(QStringLiteral("gb_1"));
    st_6->setObjectName(QStringLiteral("st_1"));
    st_4->setObjectName(QStringLiteral("st_2"));
    // "确定" above "关闭" at the right of the span.
    static_cast<uo_commandbutton *>(runButton)->place(2330, 4, kButtonWidth, kButtonHeight);
    // static_cast makes no check at run time, so this relies on the frame creating its command
    // buttons as uo_commandbutton.
    auto *close = static_cast<uo_commandbutton *>(closeButton);
    close->place(2330, 120, kButtonWidth, kButtonHeight);
    close->setCancel(true);
    // The report is only seen in the print preview.
    result()->setGeometry(0, 0, 10, 10);
    result()->hide();
}

void w_report_room::run()
{
    Transaction &t = db::sqlca();
    if (!room_checkout::build(t, span(), reports::currentHeading(), store())) {
        // The span stays as typed; nothing is previewed.
        failedRead(t);
        return;
    }
    // The preview shows the store this dialog owns, so closing is requested only after it.
    print();
    closeLater();
}
