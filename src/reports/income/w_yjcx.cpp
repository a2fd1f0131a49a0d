#include "reports/income/w_yjcx.h"

#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "reports/income/names.h"
#include "reports/income/operator_performance_data.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// The window's inside, in layout units: the span box with the run button at its right end,
// the report below across the width, and 打印 and 退出 side by side under it.
constexpr int kWidth = 2640;
constexpr int kHeight = 1800;
constexpr int kMargin = 14;
constexpr int kBoxHeight = 192;
constexpr int kResultTop = kBoxHeight + 28;
constexpr int kButtonWidth = 256;
constexpr int kButtonHeight = 92;
constexpr int kButtonGap = 40;
constexpr int kButtonsTop = kHeight - kButtonHeight - 24;

const QString kCaption = QStringLiteral("查询时间段");

reports::Options windowOptions()
{
    reports::Options o;
    o.title = QStringLiteral("前台服务员业绩查询");
    o.sizeUnits = {kWidth, kHeight};
    o.placement = reports::Placement::TopLevel;
    o.buttons = reports::Buttons::Command;
    o.commandButtons = {.run = QStringLiteral("cb_4"),
                        .runCaption = QStringLiteral("确定(&Y)"),
                        .print = QStringLiteral("cb_1"),
                        .printCaption = QStringLiteral("打印"),
                        .exportButton = QString(),
                        .exportCaption = QString(),
                        .close = QStringLiteral("cb_2"),
                        .closeCaption = QStringLiteral("退出")};
    o.resultName = QStringLiteral("dw_1");
    o.horizontalScroll = false;
    o.exportKind = reports::Export::None;
    o.rowHighlight = false;
    o.skin = true;
    // Both time boxes open without a time, which the kit's boxes show as midnight.
    o.endTime = QStringLiteral("00:00");
    return o;
}

} // namespace

w_yjcx::w_yjcx(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_yjcx), windowOptions(), operator_performance::d_yjcx(), parent)
{
    // The frame's span box frames the run button too, under this window's names.
    gb_3->setObjectName(QStringLiteral("gb_1"));
    gb_3->setGeometry(units::rect(5, 0, kWidth - 2 * 5, kBoxHeight));
    st_6->setObjectName(QStringLiteral("st_1"));
    st_4->setObjectName(QStringLiteral("st_2"));
    st_3 = ui::label(this, "st_3", kCaption, units::rect(25, 0, 340, 60));
    st_3->raise();
    setFramedCaptions({{gb_3, st_3, kCaption}});

    setFixedSize(units::toPixelsX(kWidth), units::toPixelsY(kHeight));
    result()->setGeometry(units::rect(kMargin, kResultTop, kWidth - 2 * kMargin, kButtonsTop - 24 - kResultTop));
    const int left = (kWidth - 2 * kButtonWidth - kButtonGap) / 2;
    static_cast<uo_commandbutton *>(printButton)->place(left, kButtonsTop, kButtonWidth, kButtonHeight);
    static_cast<uo_commandbutton *>(closeButton)->place(left + kButtonWidth + kButtonGap, kButtonsTop, kButtonWidth,
                                                        kButtonHeight);

    ui::setTabOrder({uo_1, em_1, uo_2, em_2, runButton, result(), printButton, closeButton});
}

void w_yjcx::run()
{
    Transaction &t = result()->transObject();
    if (!operator_performance::build(t, span(), store()))
        failedRead(t);
}
