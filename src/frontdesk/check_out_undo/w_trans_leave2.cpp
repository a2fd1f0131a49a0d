/*
 * Runs the window that takes a check-out back. A guest number reaches sle_bh by typing or from the
 * tree, listCopies retrieves dw_1 with it, and undo hands the current line to undoCheckOut and
 * shows the outcome. The constructor only builds, places and connects the controls; database work
 * starts in onOpen, which gives dw_1 its transaction and then queues ue_1 to fill the tree.
 */
#include "frontdesk/check_out_undo/w_trans_leave2.h"

#include "frontdesk/check_out_undo/check_out_undo_data.h"
#include "frontdesk/check_out_undo/d_tfhf.h"
#include "frontdesk/check_out_undo/names.h"
#include "hotel/stay_guests.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/guest_tree.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

const QString kGuestsCaption = QStringLiteral("退房未结客人列表");
const QString kCopiesCaption = QStringLiteral("客人退房信息");

} // namespace

w_trans_leave2::w_trans_leave2(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_trans_leave2), parent)
{
    setFrameSheet(false);
    // Title bar with system menu, minimise and close but no maximise button: layOut gives every
    // control a fixed place that does not follow the window's size.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("退房恢复入住"));
    // Must come first: layOut and the connects below dereference the control pointers that build()
    // fills.
    build();
    layOut();
    connect(sle_bh, &QLineEdit::returnPressed, this, &w_trans_leave2::listCopies);
    connect(cb_1, &QPushButton::clicked, this, &w_trans_leave2::undo);
    connect(cb_2, &QPushButton::clicked, this, &SheetWindow::closeLater);
}

void w_trans_leave2::build()
{
    auto button = [this](const char *name, const QString &text) {
        auto *cb = ui::named(new uo_commandbutton(text, this), name);
        // In a Qt dialog an autoDefault button can be clicked by Enter, while Enter in sle_bh has
        // to list the copies.
        cb->setAutoDefault(false);
        return cb;
    };
    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    gb_2 = ui::make<QGroupBox>(this, "gb_2");
    for (QGroupBox *frame : {gb_1, gb_2})
        frame->setFocusPolicy(Qt::NoFocus);
    st_7 = ui::label(this, "st_7", kGuestsCaption);
    st_1 = ui::label(this, "st_1", kCopiesCaption);
    sle_bh = ui::make<QLineEdit>(this, "sle_bh");
    tv_1 = ui::named(new GuestTree(this), "tv_1");
    tv_1->doubleClicked = [this] { chooseFromTree(); };

    dw_1 = ui::make<dw::DataWindow>(this, "dw_1");
    dw_1->setDataObject(check_out_undo::d_tfhf());
    dw_1->setReadOnly(true);
    // Focus given to dw_1, as listCopies does, lands in its grid, so the arrow keys work there at
    // once.
    if (dw_1->grid())
        dw_1->setFocusProxy(dw_1->grid());
    // The column is ignored, so the whole current line is coloured: the one undo() would act on.
    dw_1->setCellBackground([this](int row, const QString &) -> std::optional<QColor> {
        return row == dw_1->getRow() ? QColor(160, 200, 240) : QColor(255, 255, 255);
    });

    cb_1 = button("cb_1", QStringLiteral("确  定"));
    cb_2 = button("cb_2", QStringLiteral("退  出"));
    ole_1 = ui::make<ole_skin>(this, "ole_1");
}

void w_trans_leave2::layOut()
{
    resize(units::toPixelsX(2450), units::toPixelsY(1680));
    gb_1->setGeometry(units::rect(37, 0, 750, 1600));
    st_7->setGeometry(units::rect(73, 40, 500, 64));
    sle_bh->setGeometry(units::rect(73, 116, 680, 88));
    tv_1->setGeometry(units::rect(73, 224, 680, 1340));
    gb_2->setGeometry(units::rect(823, 0, 1580, 1600));
    st_1->setGeometry(units::rect(859, 40, 500, 64));
    dw_1->setGeometry(units::rect(859, 116, 1508, 1256));
    cb_1->place(1280, 1440, 357, 100);
    cb_2->place(1760, 1440, 357, 100);
    ole_1->setGeometry(units::rect(2200, 1440, 146, 128));
    // The frames are siblings of the controls inside them, not their parents, so they go to the
    // bottom of the stack to avoid covering them.
    gb_1->lower();
    gb_2->lower();
    ui::setTabOrder({sle_bh, tv_1, dw_1, cb_1, cb_2});
}

void w_trans_leave2::onOpen()
{
    skin_loading::loadWithFramedCaptions(this, ole_1, {{gb_1, st_7, kGuestsCaption}, {gb_2, st_1, kCopiesCaption}});
    dw_1->setTransObject(db::sqlca());
    centre();
    // The guests are read once the window shows.
    QMetaObject::invokeMethod(this, [this] { ue_1(); }, Qt::QueuedConnection);
}

// Empties the tree before refilling it, so a repeated call lists no guest twice. dw_1 is left
// alone.
void w_trans_leave2::ue_1()
{
    tv_1->clear();
    for (const stay_guests::Account &account : stay_guests::unsettledAccounts(db::sqlca()))
        tv_1->addGuest(account.name, account.guest, account.male);
    sle_bh->clear();
}

void w_trans_leave2::chooseFromTree()
{
    const QTreeWidgetItem *selected = tv_1->selectedStay();
    if (!selected)
        return;
    // setText does not emit returnPressed, so the copies have to be listed by the explicit call
    // below.
    sle_bh->setText(text::trimSpaces(GuestTree::guestOf(selected)));
    listCopies();
}

void w_trans_leave2::listCopies()
{
    dw_1->retrieve({sle_bh->text()});
    // With no copies found the focus stays where it was, and another number can be entered
    // straight away.
    if (dw_1->rowCount() > 0)
        dw_1->setFocus();
}

void w_trans_leave2::undo()
{
    // Rows count from 1; below that there is no current line and nothing to undo.
    const int row = dw_1->getRow();
    if (dw_1->rowCount() == 0 || row < 1)
        return;
    using check_out_undo::Outcome;
    // Guest and room come from the line itself, not from sle_bh, whose text may have been changed
    // or emptied since the list was retrieved.
    const Outcome outcome =
        check_out_undo::undoCheckOut(dw_1->store().itemString(row, check_out_undo::kGuestColumn),
                                     dw_1->store().itemString(row, check_out_undo::kRoomColumn));
    // Only Failed gets the stop sign; Refused, where nothing was written, is shown as information
    // like a success.
    msg::messageBox(outcome.title, outcome.text,
                    outcome.kind == Outcome::Kind::Failed ? msg::Icon::StopSign : msg::Icon::Information);
    // The list of the guest's copies stays as it was until another guest is chosen; the guest
    // list is read again (and the number typed emptied) only after an undo that committed.
    if (outcome.kind == Outcome::Kind::Restored)
        QMetaObject::invokeMethod(this, [this] { ue_1(); }, Qt::QueuedConnection);
}
