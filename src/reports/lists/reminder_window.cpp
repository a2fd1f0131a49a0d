/*
 * Builds and runs a reminder window around a list, a report definition and a build function
 * supplied by the subclass. The constructor lays out the controls, onOpen connects the list to the
 * database and fills it, and the refresh button repeats the fill through the same refresh(). Data
 * goes straight from the build function into the list's own store, which printing then uses
 * through the list control.
 */
#include "reports/lists/reminder_window.h"

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "platform/window_for_caller.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

const QString kPreview = QStringLiteral("w_print_preview");
constexpr int kButtonWidth = 343;
constexpr int kButtonHeight = 88;
// Measured from left edge to left edge, so the gap between buttons is 407 - 343 = 64 units. With
// buttonsX 1467 the buttons start at 1467, 1874 and 2281.
constexpr int kButtonStep = 407;

} // namespace

ReminderWindow::ReminderWindow(const QString &windowName, const Layout &layout, dw::DataWindow *list,
                               const dw::Definition &report, Build build, QWidget *parent)
    : SheetWindow(windowName, parent), dw_1(list), m_caption(layout.caption), m_build(build)
{
    setFrameSheet(false);
    setWindowTitle(layout.title);
    // Changing the flags hides a widget that is already visible, so this belongs here, before the
    // window is shown.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(layout.frame.x(), layout.frame.y(), layout.frame.width(), layout.frame.height()));
    st_2 = ui::label(this, "st_2", layout.caption, units::rect(layout.captionAt.x(), layout.captionAt.y(), 745, 68));
    st_2->setForegroundRole(QPalette::Highlight);
    // The subclass creates the list without a parent; from here on this window owns it and deletes
    // it.
    dw_1->setParent(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->setGeometry(units::rect(layout.list.x(), layout.list.y(), layout.list.width(), layout.list.height()));
    dw_1->setDataObject(report);
    dw_1->setReadOnly(true);
    // No scroll bars: the list shows what its frame holds (a horizontal one comes only where
    // the machine's fonts widen the columns past the frame).
    dw_1->grid()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dw_1->grid()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list is a sibling of gb_1, not its child, and lies within the same area, so stacking
    // order decides which one is seen.
    dw_1->raise();
    cb_3 = ui::make<QPushButton>(this, "cb_3",
                                 units::rect(layout.buttonsX, layout.buttonsY, kButtonWidth, kButtonHeight));
    cb_3->setText(QStringLiteral("打印"));
    cb_3->setAutoDefault(false);
    cb_1 = new uo_commandbutton(QStringLiteral("刷新(&S)"), this);
    cb_1->setObjectName(QStringLiteral("cb_1"));
    cb_1->place(layout.buttonsX + kButtonStep, layout.buttonsY, kButtonWidth, kButtonHeight);
    cb_2 = new uo_commandbutton(QStringLiteral("关闭(&X)"), this);
    cb_2->setObjectName(QStringLiteral("cb_2"));
    cb_2->place(layout.buttonsX + 2 * kButtonStep, layout.buttonsY, kButtonWidth, kButtonHeight);
    cb_2->setCancel(true);
    ole_1 = ui::make<ole_skin>(this, "ole_1", units::rect(0, 0, 146, 128));
    ole_1->hide();
    ui::setTabOrder({dw_1, cb_3, cb_1, cb_2});
    resize(units::toPixelsX(layout.size.width()), units::toPixelsY(layout.size.height()));

    connect(cb_3, &QPushButton::clicked, this, &ReminderWindow::print);
    connect(cb_1, &QPushButton::clicked, this, &ReminderWindow::refresh);
    connect(cb_2, &QPushButton::clicked, this, &SheetWindow::closeLater);
}

void ReminderWindow::onOpen()
{
    skin_loading::loadWithFramedCaptions(this, ole_1, {{gb_1, st_2, m_caption}});
    // Must come before refresh(), which takes its transaction from the list.
    dw_1->setTransObject(db::sqlca());
    centre();
    refresh();
}

// The date is read on each call, so a window left open past midnight uses the new day at the next
// refresh. The message takes its reason from the same transaction that the build function read
// with.
void ReminderWindow::refresh()
{
    Transaction &t = dw_1->transObject();
    // "Today" is the PC's date.
    if (!m_build(t, pcNow().date(), dw_1->store()))
        msg::messageBox(QStringLiteral("错误"), t.failureReason(), msg::Icon::StopSign);
}

void ReminderWindow::print()
{
    // The variant carries only a pointer to the live list, not a copy of its rows, so the list
    // must exist for as long as the receiver uses it.
    windows::openByNameFor(this, kPreview, QVariant::fromValue<QObject *>(dw_1));
}
