/*
 * Lets the user pick a guest's room for a wake-up call and returns it as a wake_up::Choice. A
 * guest comes from the tree or from the typed number, and both ways lead to listRooms(), which
 * fills dw_1. A click there goes to clickRoom(), which reads the guest's name and closes the
 * window with the result.
 */
#include "frontdesk/wake_up_calls/w_xzhx.h"

#include "frontdesk/wake_up_calls/names.h"
#include "frontdesk/wake_up_calls/wake_up_data.h"
#include "hotel/stay_guests.h"
#include "hotel/stay_lists.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/guest_tree.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const QColor kCurrentRow(160, 200, 240);

} // namespace

w_xzhx::w_xzhx(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_xzhx), parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(18, 8, 640, 1500));
    gb_2 = ui::make<QGroupBox>(this, "gb_2", units::rect(680, 8, 1280, 1500));
    st_7 = ui::label(this, "st_7", QStringLiteral("在住客人列表"), units::rect(46, 60, 580, 64));
    sle_bh = ui::make<QLineEdit>(this, "sle_bh", units::rect(46, 140, 580, 88));
    tv_1 = ui::named(new GuestTree(this), "tv_1");
    tv_1->setGeometry(units::rect(46, 250, 580, 1220));
    tv_1->doubleClicked = [this] { chooseFromTree(); };
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", units::rect(708, 60, 1224, 1410));
    dw_1->setDataObject(stay_lists::dw_kfkrrzb_bh());
    dw_1->setReadOnly(true);
    // Only the guest number column is coloured: blue in the current row and white in the others.
    // The row is asked for at each call, so the mark follows the cursor.
    dw_1->setCellBackground([this](int row, const QString &column) -> std::optional<QColor> {
        if (column != stay_lists::kGuestColumn)
            return std::nullopt;
        return row == dw_1->getRow() ? kCurrentRow : QColor(Qt::white);
    });
    ole_1 = ui::make<ole_skin>(this, "ole_1");
    ole_1->hide();
    // The frames are siblings of the controls they surround, not their parents, so they are kept
    // at the bottom of the stack where they cannot cover them.
    gb_1->lower();
    gb_2->lower();
    setFixedSize(units::toPixelsX(1990), units::toPixelsY(1540));
    setTabOrder(sle_bh, tv_1);
    setTabOrder(tv_1, dw_1);

    connect(sle_bh, &QLineEdit::returnPressed, this, &w_xzhx::chooseTyped);
    connect(dw_1, &dw::DataWindow::clicked, this, &w_xzhx::clickRoom);
}

void w_xzhx::onOpen()
{
    skin_loading::load(this, ole_1);
    dw_1->setTransObject(db::sqlca());
    // The window shows first; the tree fills right after.
    QMetaObject::invokeMethod(this, [this] { ue_1(); }, Qt::QueuedConnection);
}

// Runs from the event loop after onOpen() has returned. The queued call is bound to the window, so
// Qt drops it if the window is destroyed first.
void w_xzhx::ue_1()
{
    for (const stay_guests::Account &account : stay_guests::openAccounts(db::sqlca()))
        tv_1->addGuest(account.name, account.guest, account.male);
}

void w_xzhx::chooseFromTree()
{
    // A double-click that leaves no stay selected does nothing.
    const QTreeWidgetItem *selected = tv_1->selectedStay();
    if (!selected)
        return;
    sle_bh->setText(GuestTree::guestOf(selected).trimmed());
    listRooms(sle_bh->text());
}

void w_xzhx::chooseTyped()
{
    listRooms(sle_bh->text());  // as typed
}

void w_xzhx::listRooms(const QString &guest)
{
    // The focus moves to the list only when rooms were found. Otherwise it stays where it was, so
    // a mistyped number can be corrected at once.
    if (dw_1->retrieve({guest}) > 0)
        dw_1->setFocus();
}

void w_xzhx::clickRoom(int row, const QString &column)
{
    // Rows count from 1, so a lower number or an empty column name means the click hit no cell.
    if (row < 1 || column.isEmpty())
        return;
    dw_1->setRow(row);
    // Row 0 addresses all rows: the old selection is cleared first so that only the clicked row is
    // marked.
    dw_1->selectRow(0, false);
    dw_1->selectRow(row, true);
    // The guest number is taken from the row rather than from sle_bh, so the choice carries the
    // value as the stay holds it.
    const QString guest = dw_1->store().itemString(row, stay_lists::kGuestColumn);
    const QString room = dw_1->store().itemString(row, stay_lists::kRoomColumn);
    const wake_up::ChoiceRead read = wake_up::choose(db::sqlca(), guest, room);
    if (!read.choice) {
        // The window stays open after a failed read, and another room can be clicked.
        msg::messageBox(wake_up::kReadFailedTitle, read.failure);
        return;
    }
    closeWithReturn(QVariant::fromValue(*read.choice));
}
