/*
 * Lets the operator pick an in-house stay and cancel its check-in. The constructor creates the
 * controls, places them and connects them, in that order, because the later steps use the pointers
 * set by the first. A choice in the tree is written into sle_bh and then listed in dw_1, the same
 * way as a number typed there; cancelStay() takes the guest and the room from the current row of
 * dw_1. The database work is left to check_in_cancel::cancel(), and after a success the tree and
 * the list are read afresh instead of being edited in place.
 */
#include "frontdesk/check_in_cancel/w_trans_qxstay.h"

#include "frontdesk/check_in_cancel/cancel_form.h"
#include "frontdesk/check_in_cancel/check_in_cancel_data.h"
#include "frontdesk/check_in_cancel/names.h"
#include "hotel/door_locks.h"
#include "hotel/stay_guests.h"
#include "hotel/stay_lists.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/guest_tree.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

namespace {

const QString kCaption = QStringLiteral("在住客人列表");

} // namespace

w_trans_qxstay::w_trans_qxstay(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_trans_qxstay), parent)
{
    setFrameSheet(false);
    // The flags leave out the maximise button; layOut() places the controls once, with fixed
    // geometry.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("取消入住"));
    build();
    layOut();
    connect(sle_bh, &QLineEdit::returnPressed, this, &w_trans_qxstay::listStays);
    connect(dw_1, &dw::DataWindow::rowFocusChanged, this, &w_trans_qxstay::markRow);
    connect(cb_1, &QPushButton::clicked, this, &w_trans_qxstay::cancelStay);
    connect(cb_2, &QPushButton::clicked, this, &SheetWindow::closeLater);
}

void w_trans_qxstay::build()
{
    // With autoDefault off, Enter typed in sle_bh to list the stays does not also press a button
    // as a dialog's default.
    auto button = [this](const char *name, const QString &text) {
        auto *cb = ui::named(new uo_commandbutton(text, this), name);
        cb->setAutoDefault(false);
        return cb;
    };
    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    gb_2 = ui::make<QGroupBox>(this, "gb_2");
    for (QGroupBox *frame : {gb_1, gb_2})
        frame->setFocusPolicy(Qt::NoFocus);
    sle_bh = ui::make<QLineEdit>(this, "sle_bh");
    tv_1 = ui::named(new GuestTree(this), "tv_1");
    tv_1->setSortingEnabled(true);
    tv_1->sortByColumn(0, Qt::AscendingOrder);
    // A callable member of the tree, not a signal: it is assigned, not connected, and holds one
    // handler.
    tv_1->doubleClicked = [this] { chooseFromTree(); };

    dw_1 = ui::make<dw::DataWindow>(this, "dw_1");
    dw_1->setDataObject(stay_lists::dw_kfkrrzb_bh2());
    dw_1->setReadOnly(true);
    // Focus given to dw_1, as listStays() does, lands in its grid, so the arrow keys move between
    // the stays at once.
    if (dw_1->grid())
        dw_1->setFocusProxy(dw_1->grid());

    st_1 = ui::label(this, "st_1", QStringLiteral("注：取消入住时若客人已没有在住房和已退而未结的房，系统将自动提示并退回押金"));
    st_1->setWordWrap(true);
    ui::setTextColour(st_1, QColor(0, 0, 255));
    st_2 = ui::label(this, "st_2", QStringLiteral("原"));
    st_3 = ui::label(this, "st_3", QStringLiteral("由"));
    mle_1 = ui::make<QPlainTextEdit>(this, "mle_1");
    mle_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mle_1->setTabChangesFocus(true);

    cb_1 = button("cb_1", QStringLiteral("取消入住(&B)"));
    cb_2 = button("cb_2", QStringLiteral("返回(&R)"));
    cb_2->setCancel(true);

    st_8 = ui::label(this, "st_8", QStringLiteral("注：取消"));
    sle_3 = ui::make<QLineEdit>(this, "sle_3");
    sle_3->setText(QStringLiteral("none"));
    sle_3->hide();
    ole_1 = ui::make<ole_skin>(this, "ole_1");

    // The caption lies over the frame's top edge.
    st_7 = ui::label(this, "st_7", kCaption);
    ui::setTextColour(st_7, st_7->palette().color(QPalette::Active, QPalette::Highlight));
    // An opaque background keeps the frame's line from showing through the text.
    st_7->setAutoFillBackground(true);
}

void w_trans_qxstay::layOut()
{
    // The height of 1640 is what puts the controls placed at y 1700 out of sight.
    resize(units::toPixelsX(2780), units::toPixelsY(1640));
    gb_1->setGeometry(units::rect(37, 20, 700, 1560));
    st_7->setGeometry(units::rect(80, 0, 400, 64));
    sle_bh->setGeometry(units::rect(73, 100, 628, 92));
    tv_1->setGeometry(units::rect(73, 212, 628, 1340));
    gb_2->setGeometry(units::rect(770, 20, 1970, 1560));
    dw_1->setGeometry(units::rect(805, 100, 1900, 760));
    st_1->setGeometry(units::rect(805, 880, 1900, 140));
    st_2->setGeometry(units::rect(805, 1080, 80, 72));
    st_3->setGeometry(units::rect(805, 1200, 80, 72));
    mle_1->setGeometry(units::rect(900, 1050, 1805, 260));
    cb_1->place(1150, 1380, 450, 112);
    cb_2->place(1800, 1380, 450, 112);
    st_8->setGeometry(units::rect(50, 1700, 600, 72));  // below the visible area
    sle_3->setGeometry(units::rect(700, 1700, 300, 92));
    ole_1->setGeometry(units::rect(1100, 1700, 146, 128));
    // The frames are siblings of the controls they surround, not their parents, so they go to the
    // bottom of the stacking order to avoid covering them.
    gb_1->lower();
    gb_2->lower();
    ui::setTabOrder({sle_bh, tv_1, dw_1, mle_1, cb_1, cb_2});
}

// --- opening and the guest tree ------------------------------------------------------------------

void w_trans_qxstay::onOpen()
{
    skin_loading::loadWithFramedCaptions(this, ole_1, {{gb_1, st_7, kCaption}});
    // The list gets its connection before its first retrieve, which Enter in sle_bh or a
    // double-click in the tree can trigger.
    dw_1->setTransObject(db::sqlca());
    centre();
    // The tree fills once the window shows.
    QMetaObject::invokeMethod(this, [this] { ue_1(); }, Qt::QueuedConnection);
}

void w_trans_qxstay::ue_1()
{
    // Cleared before the read: if that fails, the tree stays empty instead of showing stays that
    // may be out of date.
    tv_1->clear();
    const QList<stay_guests::Entry> stays = stay_guests::read(db::sqlca(), stay_guests::List::InHouse);
    if (stay_guests::toldReadFailure(db::sqlca()))
        return;
    for (const stay_guests::Entry &entry : stays)
        tv_1->addStay(entry.room, entry.guest, entry.male);
}

// --- choosing the stay ---------------------------------------------------------------------------

void w_trans_qxstay::chooseFromTree()
{
    // Null when no stay is selected; the number field and the list then keep what they show.
    const QTreeWidgetItem *selected = tv_1->selectedStay();
    if (!selected)
        return;
    // setText() does not emit returnPressed, so listStays() has to be called here.
    sle_bh->setText(GuestTree::guestOf(selected).trimmed());
    listStays();
}

void w_trans_qxstay::listStays()
{
    // Without a match the list is empty, no message appears and the focus stays where it was,
    // ready for another number.
    dw_1->retrieve({sle_bh->text()});
    if (dw_1->rowCount() > 0) {
        markRow(dw_1->getRow());
        dw_1->setFocus();
    }
}

void w_trans_qxstay::markRow(int row)
{
    // Rows count from 1; 0 or less means that there is no current row to mark.
    if (row <= 0)
        return;
    // Row 0 stands for all rows: the old mark is removed first, so that the highlight shows just
    // the row cancelStay() will use.
    dw_1->selectRow(0, false);
    dw_1->selectRow(row, true);
}

// --- the cancellation ----------------------------------------------------------------------------

void w_trans_qxstay::cancelStay()
{
    const int row = dw_1->getRow();
    // Both tests are needed for a usable row: the list may be empty, or have no current row.
    // start() weighs this together with the reason and answers with nothing to do, a refusal or
    // the question to ask.
    const cancel_form::Start start = cancel_form::start(dw_1->rowCount() > 0 && row > 0, mle_1->toPlainText());
    if (start.step == cancel_form::Start::Step::Nothing)
        return;
    if (start.step == cancel_form::Start::Step::Refuse) {
        msg::messageBox(start.title, start.text, msg::Icon::Exclamation);
        mle_1->setFocus();
        return;
    }
    // Any answer but 1, the Yes button, leaves the stay untouched.
    if (msg::messageBox(start.title, start.text, msg::Icon::Question, msg::Buttons::YesNo, 1) != 1)
        return;

    // `at` is left invalid, so the cancellation is dated by the server clock, not by this PC.
    check_in_cancel::Request request;
    // Guest and room come from the marked row, not from sle_bh, whose text may have been changed
    // since the list was read.
    request.guest = dw_1->store().itemString(row, stay_lists::kGuestColumn);
    request.room = dw_1->store().itemString(row, stay_lists::kRoomColumn);
    request.reason = mle_1->toPlainText();
    const check_in_cancel::Outcome outcome = check_in_cancel::cancel(db::sqlca(), request);
    // Refused and Failed both mean that nothing was written, so the tree, the list and the typed
    // reason stay as they are for another try.
    if (!outcome.cancelled()) {
        msg::messageBox(outcome.title, outcome.text,
                        outcome.kind == check_in_cancel::Outcome::Kind::Refused ? msg::Icon::Information
                                                                                : msg::Icon::StopSign);
        return;
    }
    // Committed. The guest's last stay: the refund, the room's card, then the success; a guest
    // who keeps another stay hears nothing more.
    if (outcome.lastStay) {
        // Empty when the guest had no deposit above 0; the card step and the success message still
        // follow.
        if (outcome.refund)
            msg::messageBox(cancel_form::kRefundTitle, cancel_form::refundText(*outcome.refund), msg::Icon::Information);
        // The card is handled after the commit, so trouble with it cannot undo the cancellation;
        // it is reported to the operator instead.
        door_locks::tellRoomsLeft(door_locks::cancelCheckInCard(request.room), door_locks::CardStep::Cancel);
        msg::messageBox(cancel_form::kDoneTitle, cancel_form::kDone, msg::Icon::Information);
    }
    // The cancelled stay no longer shows.
    ue_1();
    // Reads by the number in sle_bh, so a guest's other stays remain listed and can be cancelled
    // next.
    dw_1->retrieve({sle_bh->text()});
    if (dw_1->rowCount() > 0)
        markRow(dw_1->getRow());
}
