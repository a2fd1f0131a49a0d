/*
 * Shapes the common report window into the one for a cash journal and runs its query.
 * windowOptions tells the base class which buttons and behaviour to provide; the constructor then
 * renames and moves the base's widgets, adds a caption label and fixes the size and the tab order.
 * run reads the chosen span into the store and hands a failed read to the base.
 */
#include "reports/flow/ledger_window.h"

#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "reports/flow/ledger_data.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"

#include <QGroupBox>
#include <QLabel>

namespace {

constexpr int kHeight = 1800;
constexpr int kMargin = 14;
constexpr int kBoxHeight = 192;
constexpr int kResultTop = kBoxHeight + 28;
constexpr int kButtonWidth = 256;
constexpr int kButtonHeight = 92;
constexpr int kButtonGap = 40;
// In window units the list starts at 192 + 28 = 220 and the buttons at 1800 - 92 - 24 = 1684,
// which leaves the list a height of 1684 - 24 - 220 = 1440.
constexpr int kButtonsTop = kHeight - kButtonHeight - 24;

const QString kCaption = QStringLiteral("查询时间段");

// The exports flag governs the export button, its caption, the export kind and the horizontal
// scrolling together, so they cannot disagree.
reports::Options windowOptions(const LedgerWindow::Layout &layout)
{
    reports::Options o;
    o.title = layout.title;
    o.sizeUnits = {layout.width, kHeight};
    o.placement = reports::Placement::TopLevel;
    o.buttons = reports::Buttons::Command;
    o.commandButtons = {.run = QStringLiteral("cb_4"),
                        .runCaption = QStringLiteral("确定(&Y)"),
                        .print = QStringLiteral("cb_1"),
                        .printCaption = QStringLiteral("打印"),
                        .exportButton = layout.exports ? QStringLiteral("cb_3") : QString(),
                        .exportCaption = layout.exports ? QStringLiteral("保存") : QString(),
                        .close = QStringLiteral("cb_2"),
                        .closeCaption = QStringLiteral("退出")};
    o.resultName = QStringLiteral("dw_1");
    o.horizontalScroll = layout.exports;
    o.exportKind = layout.exports ? reports::Export::Text : reports::Export::None;
    // A click selects no row (the write-offs colour their current amount themselves).
    o.rowHighlight = false;
    o.skin = true;
    return o;
}

} // namespace

LedgerWindow::LedgerWindow(const Layout &layout, const dw::Definition &report, QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(layout.name), windowOptions(layout), report, parent)
{
    const int width = layout.width;
    // No minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The frame's span box frames the run button too, under this window's names.
    gb_3->setObjectName(QStringLiteral("gb_1"));
    gb_3->setGeometry(units::rect(5, 0, width - 2 * 5, kBoxHeight));
    st_6->setObjectName(QStringLiteral("st_1"));
    st_4->setObjectName(QStringLiteral("st_2"));
    st_3 = ui::label(this, "st_3", kCaption, units::rect(25, 0, 340, 60));
    // Raised so that the group box does not cover it.
    st_3->raise();
    setFramedCaptions({{gb_3, st_3, kCaption}});

    setFixedSize(units::toPixelsX(width), units::toPixelsY(kHeight));
    result()->setGeometry(units::rect(kMargin, kResultTop, width - 2 * kMargin, kButtonsTop - 24 - kResultTop));
    QList<QWidget *> buttons{printButton};
    if (exportButton)
        buttons << exportButton;
    buttons << closeButton;
    const int count = int(buttons.size());
    // Centres the row of buttons: in a width of 2640, two buttons take 2 * 256 + 40 = 552, so the
    // first stands at (2640 - 552) / 2 = 1044 and the second at 1340.
    int left = (width - count * kButtonWidth - (count - 1) * kButtonGap) / 2;
    for (QWidget *button : buttons) {
        // The cast is unchecked, so whatever joins this list must be a uo_commandbutton.
        static_cast<uo_commandbutton *>(button)->place(left, kButtonsTop, kButtonWidth, kButtonHeight);
        left += kButtonWidth + kButtonGap;
    }
    // setTabOrder links two widgets at a time, so the chain is walked pair by pair, from the span
    // through the list to the buttons.
    QList<QWidget *> chain{uo_1, em_1, uo_2, em_2, runButton, result()};
    chain << buttons;
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void LedgerWindow::run()
{
    Transaction &t = result()->transObject();
    if (!ledger::build(t, span(), store()))
        failedRead(t);
}
