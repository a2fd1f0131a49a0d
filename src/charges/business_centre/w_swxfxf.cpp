/*
 * Builds a modal picker over one read-only grid. onOpen fills the grid with the stays of the guest
 * number passed as the window's parameter; a double-click and the Enter key both lead to
 * chooseRoom, which closes the window with the row's room as its result.
 */
#include "charges/business_centre/w_swxfxf.h"

#include "charges/business_centre/names.h"
#include "charges/business_centre/till_data.h"
#include "hotel/stay_lists.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QTableView>

w_swxfxf::w_swxfxf(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_swxfxf), parent)
{
    setWindowTitle(QStringLiteral("选择房号"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    gb_2 = ui::make<QGroupBox>(this, "gb_2", units::rect(18, 8, 1330, 820));
    gb_2->setFocusPolicy(Qt::NoFocus);
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", units::rect(46, 60, 1274, 740));
    dw_1->setDataObject(stay_lists::dw_kfkrrzb_bh());
    dw_1->setReadOnly(true);
    dw_1->setCurrentRowColour(QColor(160, 200, 240));
    setFixedSize(units::toPixelsX(1367), units::toPixelsY(856));
    connect(dw_1, &dw::DataWindow::doubleClicked, this, &w_swxfxf::chooseRoom);
    // With the focus in the grid, key presses go to it and not to this window, so Enter can only
    // be caught by a filter on the grid.
    dw_1->grid()->installEventFilter(this);
}

bool w_swxfxf::eventFilter(QObject *watched, QEvent *event)
{
    // Enter takes the current row, as a double-click on it does.
    if (watched == dw_1->grid() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The column is passed only because chooseRoom ignores a call without one; any
            // non-empty name would do.
            chooseRoom(dw_1->getRow(), stay_lists::kRoomColumn);
            return true;
        }
    }
    return ResponseWindow::eventFilter(watched, event);
}

void w_swxfxf::onOpen()
{
    dw_1->setTransObject(db::sqlca());
    // A failed read leaves the list empty, without a message.
    dw_1->store().retrieve(db::sqlca(), {text::trimSpaces(message().stringParm)});
}

void w_swxfxf::chooseRoom(int row, const QString &column)
{
    // Rows count from 1, so a lower number means no row; the window then stays open.
    if (row < 1 || column.isEmpty())
        return;
    dw_1->setRow(row);
    dw_1->selectRow(0, false);
    dw_1->selectRow(row, true);
    const QString guest = dw_1->store().itemString(row, stay_lists::kGuestColumn);
    const QString room = dw_1->store().itemString(row, stay_lists::kRoomColumn);
    QString failure;
    // The name itself is not used: the read only has to succeed before the room is returned. After
    // a failure the picker stays open.
    if (!till::readGuestName(db::sqlca(), guest, &failure)) {
        msg::messageBox(till::kReadFailTitle, failure);
        return;
    }
    closeWithReturn(room);
}
