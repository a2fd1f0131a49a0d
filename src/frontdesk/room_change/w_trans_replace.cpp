/*
 * Lets the operator pick a guest, one of the guest's rooms and a vacant room, and hands the move
 * to room_change::change(). A guest chosen in the tree or typed by number goes through
 * showGuest(), which sets userid and fills the panel and both lists; change() then works from
 * userid and the current list entries. The wording, fonts, list entries and price dialog come from
 * m_edition, picked by the window's name. Reads are finished before the controls are touched, so a
 * failed one leaves the earlier guest in place. The window itself writes no stay: the questions
 * and checks only prepare the request.
 */
#include "frontdesk/room_change/w_trans_replace.h"

#include "frontdesk/check_in/guest_panel_data.h"
#include "frontdesk/room_change/guest_panel_places.h"
#include "frontdesk/room_change/replace_reads.h"
#include "frontdesk/room_change/room_change.h"
#include "frontdesk/room_change/room_change_data.h"
#include "hotel/door_locks.h"
#include "hotel/handover.h"
#include "hotel/stay_guests.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/skin.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/guest_tree.h"
#include "uikit/type_size.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using Field = ui::GuestPanelBox::Field;

namespace {

// Serves the reads that fill the window. Failures met while a change is prepared are shown with
// room_change's own texts instead.
void showReadFailure(const QString &databaseText)
{
    msg::messageBox(replace_reads::kReadFailedTitle, replace_reads::failureMessage(databaseText), msg::Icon::StopSign);
}

// The rooms the card change left: the old room's card still opens, or the new room has none.
void tellCardsLeft(const QStringList &left, const room_change::Request &request)
{
    // Both rooms can be in `left`; each is then told on its own, as the step still to be done
    // differs: Cancel for the old room's card, Write for the new room's.
    if (left.contains(request.oldRoom))
        door_locks::tellRoomsLeft({request.oldRoom}, door_locks::CardStep::Cancel);
    if (left.contains(request.newRoom))
        door_locks::tellRoomsLeft({request.newRoom}, door_locks::CardStep::Write);
}

} // namespace

w_trans_replace::w_trans_replace(const char *windowName, QWidget *parent)
    : SheetWindow(QString::fromLatin1(windowName), parent), m_edition(replace_edition::edition(windowName))
{
    setFrameSheet(false);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(m_edition.title);
    if (m_edition.english) {
        QFont arial(QStringLiteral("Arial"));
        arial.setPointSize(9);
        setFont(arial);
    }
    // build() creates the controls that layOut() and the connections below use through their
    // pointers, so it has to run first.
    build();
    layOut();
    connect(sle_bh, &QLineEdit::returnPressed, this, &w_trans_replace::chooseTyped);
    connect(cb_1, &QPushButton::clicked, this, &w_trans_replace::change);
    connect(cb_2, &QPushButton::clicked, this, &SheetWindow::closeLater);
}

void w_trans_replace::build()
{
    const replace_edition::Edition &e = m_edition;
    auto button = [this, &e](const char *name) {
        auto *cb = ui::named(new uo_commandbutton(e.caption(QLatin1String(name)), this), name);
        // In a Qt dialog Return also presses an auto-default button; in this window Return in
        // sle_bh is meant to look up the guest.
        cb->setAutoDefault(false);
        return cb;
    };
    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    gb_1->setTitle(e.caption(QStringLiteral("gb_1")));
    sle_bh = ui::make<QLineEdit>(this, "sle_bh");
    tv_1 = ui::named(new GuestTree(this), "tv_1");
    tv_1->doubleClicked = [this] { chooseFromTree(); };
    // Column 0 holds the text that is matched with a room name in onOpen(). Without treeByRoom the
    // tree is not told to sort here.
    if (e.treeByRoom) {
        tv_1->setSortingEnabled(true);
        tv_1->sortByColumn(0, Qt::AscendingOrder);
    }
    if (e.english) {
        QFont treeFont(QStringLiteral("Arial"));
        treeFont.setPointSize(10);
        treeFont.setBold(true);
        tv_1->setFont(treeFont);
    }

    ui::GuestPanelBox::Look look;
    look.boxName = "gb_2";
    look.caption = [&e](const QString &name) { return e.caption(name); };
    look.captionColour = QColor(0, 0, 255);
    look.places = room_change_layout::guestPanelPlaces();
    panel = ui::guestPanelBox(this, look);
    panel.box->setTitle(e.caption(QStringLiteral("gb_2")));

    gb_3 = ui::make<QGroupBox>(this, "gb_3");
    gb_3->setTitle(e.caption(QStringLiteral("gb_3")));
    lb_1 = ui::make<QListWidget>(this, "lb_1");
    lb_2 = ui::make<QListWidget>(this, "lb_2");
    // Entries sort as text, not in the order of the query or by number: one beginning with
    // \"1001\" comes before one beginning with \"201\". Row 0, which showRooms() selects, is the
    // first in this order.
    for (QListWidget *list : {lb_1, lb_2})
        list->setSortingEnabled(true);
    lb_2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the vacant rooms: sorted, no scroll bar
    cb_1 = button("cb_1");
    cb_2 = button("cb_2");
    cb_2->setCancel(true);
    // The English copy writes every control but the tree in Arial 9, the kit's buttons too.
    if (e.english)
        ui::setTypeSize({cb_1, cb_2}, 9);
    st_8 = ui::label(this, "st_8", e.caption(QStringLiteral("st_8")));
    ui::setTextColour(st_8, QColor(0, 0, 255));
    st_8->setVisible(e.noteShown);
    ole_1 = ui::make<ole_skin>(this, "ole_1");
    for (QGroupBox *frame : {gb_1, panel.box, gb_3})
        frame->setFocusPolicy(Qt::NoFocus);
}

void w_trans_replace::layOut()
{
    resize(units::toPixelsX(2999), units::toPixelsY(1924));
    gb_1->setGeometry(units::rect(37, 0, 585, 1696));
    sle_bh->setGeometry(units::rect(73, 64, 512, 96));
    tv_1->setGeometry(units::rect(73, 192, 512, 1472));
    panel.box->setGeometry(units::rect(room_change_layout::kPanelFrame));
    gb_3->setGeometry(units::rect(658, 544, 2267, 1152));
    lb_1->setGeometry(units::rect(695, 640, 914, 1024));
    lb_2->setGeometry(units::rect(1975, 640, 914, 1024));
    cb_1->place(1614, 948, 357, 100);
    cb_2->place(1614, 1172, 357, 100);
    st_8->setGeometry(units::rect(50, 1724, 1915, 72));
    ole_1->setGeometry(units::rect(2158, 1724, 146, 128));
    // The frames are siblings of the controls drawn inside them, not their parents. Lowering them
    // keeps them from covering the tree, the lists and the buttons.
    gb_1->lower();
    gb_3->lower();
    ui::setTabOrder({sle_bh, tv_1, lb_1, lb_2, cb_1, cb_2});
}

// --- opening and closing ---------------------------------------------------------------------------

void w_trans_replace::onOpen()
{
    // The tree is filled before the preselection, which searches its items. If the stays can't be
    // read, the window stays open with an empty tree and no guest is chosen.
    skin_loading::loadWithFramedCaptions(this, ole_1, {});
    centre();
    Transaction &t = db::sqlca();
    const QList<stay_guests::Entry> stays = stay_guests::read(t, stay_guests::List::InHouse);
    if (t.sqlcode == -1) {
        showReadFailure(t.failureReason());
        return;
    }
    for (const stay_guests::Entry &entry : stays)
        tv_1->addStay(entry.room, entry.guest, entry.male);
    // A room handed over by another window is chosen as if it had been double-clicked. The first
    // top-level item with exactly this text is taken; without a match the window opens with no
    // guest.
    const QString room = handover::current().g_fjh;
    if (room.isEmpty())
        return;
    for (int i = 0; i < tv_1->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tv_1->topLevelItem(i);
        if (item->text(0) == room) {
            // chooseFromTree() works on the tree's selection, so the item has to be made current
            // first.
            tv_1->setCurrentItem(item);
            chooseFromTree();
            return;
        }
    }
}

// The boards are refreshed whether or not a change was made, and the close is not held back.
bool w_trans_replace::onCloseQuery()
{
    for (const QString &board : m_edition.boards)
        windows::raiseClicked(board, QStringLiteral("cb_3"));  // the board refreshes itself
    return true;
}

// --- choosing the guest ------------------------------------------------------------------------------

void w_trans_replace::chooseFromTree()
{
    const QTreeWidgetItem *selected = tv_1->selectedStay();
    if (!selected)
        return;
    const QString guest = GuestTree::guestOf(selected).trimmed();
    // Passing the item's room limits lb_1 to that room, even when the guest has others. The number
    // is copied to sle_bh only after the guest was shown, so a failed read keeps what was typed.
    if (!showGuest(guest, selected->text(0).trimmed()))
        return;
    sle_bh->setText(guest);
}

// An empty onlyRoom means no limit: a typed number lists all the guest's rooms.
void w_trans_replace::chooseTyped()
{
    showGuest(sle_bh->text().trimmed(), QString());
}

// Does both reads first and only then sets userid and the panel, so that the guest shown and the
// guest change() would move stay the same one. Returns false when a read failed, which has then
// been told.
bool w_trans_replace::showGuest(const QString &guest, const QString &onlyRoom)
{
    const guest_panel::NumberRead read = guest_panel::readGuestByNumber(db::sqlca(), guest);
    // A failed read keeps the guest shown before chosen, his lists, and what the box holds.
    if (read.failed) {
        showReadFailure(read.databaseText);
        return false;
    }
    // Stays none for an empty number: userid is then emptied and the panel written, but no rooms
    // are read.
    std::optional<Rooms> rooms;
    if (!guest.isEmpty()) {
        rooms = readRooms(guest);
        if (!rooms)
            return false;
    }
    userid = guest;
    // A number without an account gives a default GuestAccount, which overwrites the previous
    // guest's details in the panel.
    const guest_panel::GuestAccount shown = read.account.value_or(guest_panel::GuestAccount());
    const bool signBill = guest_panel::showsSignBill(shown.payment);
    panel.value(Field::Number)->setText(userid);
    panel.value(Field::Name)->setText(read.name);
    panel.value(Field::DocumentType)->setText(shown.documentType);
    panel.value(Field::DocumentNumber)->setText(shown.documentNumber);
    panel.value(Field::StayType)->setText(shown.stayType);
    panel.value(Field::PaymentKind)->setText(guest_panel::paymentText(shown.payment));
    // The signing unit and signer are shown only for a payment kind that showsSignBill() accepts;
    // otherwise both fields are emptied, whatever the account holds.
    panel.value(Field::SignUnit)->setText(signBill ? shown.signUnit : QString());
    panel.value(Field::Signer)->setText(signBill ? shown.signer : QString());
    if (!rooms)
        return true;  // the lists keep what they showed
    showRooms(*rooms, onlyRoom, m_edition.listEntries);
    return true;
}

std::optional<w_trans_replace::Rooms> w_trans_replace::readRooms(const QString &guest)
{
    Transaction &t = db::sqlca();
    Rooms rooms;
    rooms.guest = room_change::guestRooms(t, guest);
    // The vacant rooms are read only after the first read succeeded, so the test below sees a
    // failure of either. The caller gets both lists or none, never a fresh one beside a stale one.
    if (t.sqlcode != -1)
        rooms.vacant = room_change::vacantRooms(t);
    if (t.sqlcode == -1) {
        showReadFailure(t.failureReason());
        return std::nullopt;
    }
    return rooms;
}

// Reads the lists again for the guest already chosen. On a failure readRooms() has shown the
// message and the lists keep their entries.
void w_trans_replace::fillRooms(const QString &onlyRoom, const replace_edition::EntryForm &vacantForm)
{
    if (const std::optional<Rooms> rooms = readRooms(userid))
        showRooms(*rooms, onlyRoom, vacantForm);
}

void w_trans_replace::showRooms(const Rooms &rooms, const QString &onlyRoom, const replace_edition::EntryForm &vacantForm)
{
    // Kept so that a refill after RoomTaken can apply the same limit again.
    m_onlyRoom = onlyRoom;
    lb_1->clear();
    for (const room_change::GuestRoom &room : rooms.guest) {
        // vacantForm shapes lb_2 only; the guest's own rooms always use the edition's listEntries.
        if (onlyRoom.isEmpty() || room.room.trimmed() == onlyRoom)
            lb_1->addItem(m_edition.listEntries.entry(room.room, room.type, room.bedsUsed));
    }
    lb_2->clear();
    for (const room_change::VacantRoom &room : rooms.vacant)
        lb_2->addItem(vacantForm.entry(room.room, room.type, room.beds));
    // Clearing a list drops its current item. Selecting row 0 gives change() an entry from each
    // list that isn't empty.
    for (QListWidget *list : {lb_1, lb_2}) {
        if (list->count() > 0)
            list->setCurrentRow(0);
    }
}

// --- the change --------------------------------------------------------------------------------------

void w_trans_replace::change()
{
    const QListWidgetItem *from = lb_1->currentItem();
    const QListWidgetItem *to = lb_2->currentItem();
    if (!from || !to || from->text().trimmed().isEmpty() || to->text().trimmed().isEmpty())
        return;
    room_change::Request request;
    request.guest = userid;
    // The names are copied out of the entries now, because a later refill clears the lists and
    // deletes the items behind `from` and `to`. An entry beginning \"101(\" gives \"101\".
    request.oldRoom = replace_edition::roomOf(from->text());
    request.newRoom = replace_edition::roomOf(to->text());
    request.english = m_edition.english;
    if (msg::messageBox(m_edition.confirmTitle, m_edition.confirmation(request.oldRoom, request.newRoom),
                        msg::Icon::Question, msg::Buttons::YesNo, 1)
        != 1)
        return;

    Transaction &t = db::sqlca();
    // The stay's pricing mode before anything else: a stay without one, or no longer there, goes
    // no further.
    const std::optional<room_change::StayToMove> stay = room_change::stayToMove(t, userid, request.oldRoom);
    // Tested before `stay`, since a failed read also gives none and would otherwise be told as a
    // missing pricing mode.
    if (t.sqlcode == -1) {
        msg::messageBox(room_change::kFailedTitle, room_change::kReadFailed, msg::Icon::Information);
        return;
    }
    if (!stay || text::trimSpaces(stay->stay.pricing).isEmpty()) {
        msg::messageBox(room_change::kRefusalTitle, room_change::kNoPricing, msg::Icon::Information);
        return;
    }
    const std::optional<bool> typeChange = room_change::changesType(t, request.oldRoom, request.newRoom);
    if (!typeChange) {
        msg::messageBox(room_change::kFailedTitle, room_change::kReadFailed, msg::Icon::Information);
        return;
    }
    // For a move within the same type request.terms stays none, and the stay keeps its check-in
    // time, days and price.
    if (*typeChange) {
        if (msg::messageBox(m_edition.typeQuestionTitle, m_edition.typeQuestion, msg::Icon::Question,
                            msg::Buttons::YesNo, 2)
            != 1)
            return;
        // The server time goes into the proposal. room_change::change() uses the time in the
        // returned terms to work the price out again, if it is no more than 24 hours old.
        const std::optional<room_change::Proposal> proposal = room_change::propose(t, *stay, request.newRoom, f_getdate());
        if (!proposal) {
            msg::messageBox(room_change::kFailedTitle, room_change::kReadFailed, msg::Icon::Information);
            return;
        }
        windows::openByNameWithParm(QString::fromLatin1(m_edition.dialogName), QVariant::fromValue(*proposal));
        // The dialog's answer arrives through message() and is read straight after the dialog
        // returns. A value of another type means that no terms were given.
        const QVariant answer = message().powerObjectParm;
        if (!answer.canConvert<room_change::Proposal>())
            return;  // left with the exit button
        request.terms = answer.value<room_change::Proposal>();
    }

    const room_change::Outcome outcome = room_change::change(request);
    if (outcome.kind != room_change::Outcome::Kind::Changed) {
        msg::messageBox(outcome.title, outcome.text, msg::Icon::Information);
        // The vacant list is out of date when the room was taken meanwhile, so it is read again
        // with the same limit. Other refusals and failures keep the lists and the selection.
        if (outcome.kind == room_change::Outcome::Kind::RoomTaken)
            fillRooms(m_onlyRoom, m_edition.listEntries);
        return;
    }
    // Cards are touched only after the move is committed. One that can't be changed is told to the
    // operator and does not undo the move.
    tellCardsLeft(door_locks::changeRoomCard(request.guest, request.oldRoom, request.newRoom), request);
    msg::messageBox(m_edition.changedTitle, m_edition.changedText, msg::Icon::Information);
    // The limit is dropped because the guest has left that room: after a move from 101 to 102, a
    // list limited to 101 would not show 102.
    fillRooms(QString(), m_edition.refilledVacantEntries);
    closeLater();
}
