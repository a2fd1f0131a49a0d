/*
 * Warns of guests whose deposit runs short, by a margin the user can adjust. The constructor lets
 * the base create the list and the run and close buttons from windowOptions(), then places them by
 * hand among controls of its own. Opening sets the margin and lets the base queue the first
 * refresh; each run() reads the margin again from em_1, so a changed value takes effect at the
 * next refresh.
 */
#include "reports/lists/w_search_yjdq.h"

#include "hotel/room_charge.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "reports/lists/deposit_short_data.h"
#include "reports/lists/names.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/report_layout_parts.h"
#include "uikit/uo_commandbutton.h"

#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace {

// Evaluated as an argument of the base constructor, before the window exists, so it can use no
// member of it.
reports::Options windowOptions()
{
    reports::Options o;
    o.title = QStringLiteral("押金不够提醒");
    o.sizeUnits = {3600, 1800};
    o.resizable = true;
    // A window of its own beside the frame, as the lists are: the work area is narrower than it.
    o.placement = reports::Placement::TopLevel;
    o.buttons = reports::Buttons::Command;
    // 打印 is a plain button of the window's own (cb_3).
    o.commandButtons = {.run = QStringLiteral("cb_1"),
                        .runCaption = QStringLiteral("刷新(&S)"),
                        .print = {},
                        .printCaption = {},
                        .exportButton = {},
                        .exportCaption = {},
                        .close = QStringLiteral("cb_2"),
                        .closeCaption = QStringLiteral("关闭(&X)")};
    o.resultName = QStringLiteral("dw_1");
    o.span = false;
    o.exportKind = reports::Export::None;
    // The current row is drawn light blue, the others white; a click selects nothing.
    o.rowHighlight = false;
    o.horizontalScroll = false;
    o.skin = true;
    o.runAtOpen = true;
    return o;
}

} // namespace

w_search_yjdq::w_search_yjdq(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_yjdq), windowOptions(), deposit_short::dw_yjdq(), parent)
{
    st_4 = ui::label(this, "st_4", QStringLiteral("在住客人押金不够列表"), units::rect(46, 16, 1400, 80));
    st_4->setFont(layout_parts::arial(12, true));
    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(27, 96, 3546, 1400));
    gb_1->setFont(layout_parts::arial());
    result()->setGeometry(units::rect(50, 148, 3500, 1328));
    // Qt stacks a newer sibling on top, so the box is sent behind the list it frames. It spans 27
    // to 3573 across and 96 to 1496 down, around the list's 50 to 3550 and 148 to 1476.
    gb_1->lower();
    const QColor currentRow(160, 200, 240);
    dw::DataWindow *list = result();
    list->setCurrentRowColour(currentRow);
    // getRow() is asked again at each call, so the colour follows the current row; the second
    // argument is ignored, which gives a row one colour throughout.
    list->setCellBackground([list, currentRow](int row, const QString &) {
        return std::optional<QColor>(row == list->getRow() ? currentRow : QColor(Qt::white));
    });

    st_2 = ui::label(this, "st_2", QStringLiteral("调整预警参数:"), units::rect(46, 1548, 420, 64));
    st_2->setFont(layout_parts::arial());
    em_1 = ui::make<nvo_color_editmask>(this, "em_1", units::rect(480, 1536, 320, 84));
    em_1->setMask(nvo_color_editmask::MaskType::Numeric, QStringLiteral("########"));
    em_1->setAmount(true);
    em_1->setSpin(true);
    em_1->setText(QStringLiteral("0"));

    cb_3 = ui::make<QPushButton>(this, "cb_3", units::rect(2100, 1532, 402, 92));
    cb_3->setText(QStringLiteral("打印"));
    cb_3->setAutoDefault(false);
    connect(cb_3, &QPushButton::clicked, this, [this] { print(); });
    // The options name no print button, so cb_3 takes the base's pointer here; this must come
    // before setTabOrder() below, which reads it.
    printButton = cb_3;
    static_cast<uo_commandbutton *>(runButton)->place(2560, 1532, 402, 92);
    auto *exit = static_cast<uo_commandbutton *>(closeButton);
    exit->place(3020, 1532, 402, 92);
    exit->setCancel(true);

    st_3 = ui::label(this, "st_3", QStringLiteral("注：调整预警参数指客人总消费加上预警参数大于押金即报警"),
                     units::rect(46, 1672, 2400, 64));
    st_3->setFont(layout_parts::arial());
    st_3->setStyleSheet(QStringLiteral("color: blue;"));

    ui::setTabOrder({result(), em_1, printButton, runButton, closeButton});
}

void w_search_yjdq::onOpen()
{
    // Replaces the constructor's 0 before the base queues the refresh, so the first list is
    // computed with a margin of 100.
    em_1->setText(QStringLiteral("100"));
    // The skin, and the refresh queued after the open event.
    reports::ReportWindow::onOpen();
}

void w_search_yjdq::run()
{
    // A setting that cannot be read is told for every open room, and its fallback used.
    const auto tell = [](const room_charge::Notice &notice) { msg::messageBox(notice.title, notice.text); };
    // An edit that holds no number counts as a margin of 0; a fraction is rounded to whole yuan,
    // halves away from zero, so 99.5 gives 100.
    const qint64 margin = std::llround(em_1->number().value_or(0));
    // The read uses the transaction bound to the list, not db::sqlca() by name, so the list must
    // be bound before the first run.
    Transaction &t = result()->transObject();
    if (!deposit_short::build(t, margin, tell, store()))
        failedRead(t);
}
