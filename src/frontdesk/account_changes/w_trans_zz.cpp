/*
 * Moves the charges of one guest's room to another guest, taking the source from the item selected
 * in one tree and the target from the item selected in the other. The constructor creates, places
 * and connects the controls; onOpen queues the first fill, so the trees are still empty when it
 * returns. The 已退未结 button decides both which stays the source tree lists and what the request
 * says about them, so each click on either button reads that tree again. The transfer runs from
 * selection through name lookup, refusal check and question to the booking, and a completed one
 * refills both trees.
 */
#include "frontdesk/account_changes/w_trans_zz.h"

#include "frontdesk/account_changes/account_data.h"
#include "frontdesk/account_changes/names.h"
#include "frontdesk/account_changes/transfer.h"
#include "hotel/handover.h"
#include "platform/controls.h"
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
#include <QRadioButton>

namespace {

const QString kInHouseCaption = QStringLiteral("在住客人列表");
const QString kLeftUnsettledCaption = QStringLiteral("已退未结客人列表");

// False, the operator told, when the stays could not be read.
bool fill(GuestTree *tree, stay_guests::List list)
{
    // Cleared before the read, so a failed read leaves the tree empty instead of showing stays
    // that may no longer be current.
    tree->clear();
    const QList<stay_guests::Entry> stays = stay_guests::read(db::sqlca(), list);
    if (stay_guests::toldReadFailure(db::sqlca()))
        return false;
    for (const stay_guests::Entry &entry : stays)
        tree->addStay(entry.room, entry.guest, entry.male);
    return true;
}

} // namespace

w_trans_zz::w_trans_zz(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_trans_zz), parent)
{
    setFrameSheet(false);
    // These flags replace the ones set before. No maximise button is among them, and layOut places
    // the controls just once, in fixed rectangles.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("费用转帐"));
    // Has to run before layOut and the connects, which use the pointers it sets.
    build();
    layOut();
    // clicked comes from the operator's click alone, so setChecked in build triggers no read.
    // toggled would fire for both buttons at one change and read the list twice.
    connect(rb_1, &QRadioButton::clicked, this, &w_trans_zz::chooseSourceList);
    connect(rb_2, &QRadioButton::clicked, this, &w_trans_zz::chooseSourceList);
    connect(cb_1, &QPushButton::clicked, this, &w_trans_zz::transfer);
    connect(cb_2, &QPushButton::clicked, this, &SheetWindow::closeLater);
}

void w_trans_zz::build()
{
    auto button = [this](const char *name, const QString &text) {
        auto *cb = ui::named(new uo_commandbutton(text, this), name);
        cb->setAutoDefault(false);
        return cb;
    };
    auto tree = [this](const char *name) {
        auto *tv = ui::named(new GuestTree(this), name);
        tv->setSortingEnabled(true);
        tv->sortByColumn(0, Qt::AscendingOrder);
        return tv;
    };
    st_1 = ui::label(this, "st_1", QStringLiteral("注：在此可将一客人某个房间的费用转到另一客人上"));
    ui::setTextColour(st_1, QColor(0, 0, 255));
    rb_1 = ui::make<QRadioButton>(this, "rb_1");
    rb_1->setText(QStringLiteral("在住客人"));
    rb_1->setChecked(true);
    rb_2 = ui::make<QRadioButton>(this, "rb_2");
    rb_2->setText(QStringLiteral("已退未结"));
    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    gb_2 = ui::make<QGroupBox>(this, "gb_2");
    for (QGroupBox *frame : {gb_1, gb_2})
        frame->setFocusPolicy(Qt::NoFocus);
    sle_bh1 = ui::make<QLineEdit>(this, "sle_bh1");
    sle_bh2 = ui::make<QLineEdit>(this, "sle_bh2");
    for (QLineEdit *edit : {sle_bh1, sle_bh2})
        edit->setReadOnly(true);  // the transfer works on the trees' items, never on these
    tv_1 = tree("tv_1");
    // The tree holds a plain callable here, not a signal. The lambda captures the window and looks
    // up its members when it is called.
    tv_1->doubleClicked = [this] { showChoice(tv_1, sle_bh1); };
    tv_2 = tree("tv_2");
    tv_2->doubleClicked = [this] { showChoice(tv_2, sle_bh2); };
    cb_1 = button("cb_1", QStringLiteral("转帐"));
    cb_2 = button("cb_2", QStringLiteral("退出"));
    cb_2->setCancel(true);
    ole_1 = ui::make<ole_skin>(this, "ole_1");
    st_7 = ui::label(this, "st_7", kInHouseCaption);  // lies over gb_1's top edge
    ui::setTextColour(st_7, st_7->palette().color(QPalette::Active, QPalette::Highlight));
    // The filled background hides the part of gb_1's frame line that runs behind the caption.
    st_7->setAutoFillBackground(true);
}

void w_trans_zz::layOut()
{
    resize(units::toPixelsX(2450), units::toPixelsY(1760));
    st_1->setGeometry(units::rect(37, 24, 2300, 72));
    rb_1->setGeometry(units::rect(110, 120, 400, 72));
    rb_2->setGeometry(units::rect(560, 120, 400, 72));
    gb_1->setGeometry(units::rect(37, 220, 1010, 1440));
    st_7->setGeometry(units::rect(80, 220, 420, 64));
    sle_bh1->setGeometry(units::rect(73, 300, 938, 88));
    tv_1->setGeometry(units::rect(73, 408, 938, 1220));
    // The frames span 37 to 1047 and 1403 to 2413. The buttons, 280 wide, stand at 1085 to 1365,
    // 38 units from either frame. place gets layout units directly, where setGeometry needs
    // units::rect.
    cb_1->place(1085, 720, 280, 100);
    cb_2->place(1085, 940, 280, 100);
    gb_2->setGeometry(units::rect(1403, 220, 1010, 1440));
    sle_bh2->setGeometry(units::rect(1439, 300, 938, 88));
    tv_2->setGeometry(units::rect(1439, 408, 938, 1220));
    ole_1->setGeometry(units::rect(2250, 24, 146, 128));
    // The frames are siblings of the controls they surround, not their parents, so they must lie
    // at the bottom of the stack or they could cover the trees and take their clicks.
    gb_1->lower();
    gb_2->lower();
    ui::setTabOrder({rb_1, rb_2, tv_1, tv_2, cb_1, cb_2});
}

// --- opening and the lists ----------------------------------------------------------------------------

void w_trans_zz::onOpen()
{
    skin_loading::loadWithFramedCaptions(this, ole_1, {{gb_1, st_7, kInHouseCaption}, {gb_2, nullptr, kInHouseCaption}});
    centre();
    // The trees fill once the window shows.
    QMetaObject::invokeMethod(this, [this] { ue_1(); }, Qt::QueuedConnection);
}

void w_trans_zz::ue_1()
{
    // A failed source read ends the fill, so the operator gets one message instead of two, and
    // tv_2 keeps what it held.
    if (fill(tv_1, sourceList()))
        fill(tv_2, stay_guests::List::InHouse);
}

stay_guests::List w_trans_zz::sourceList() const
{
    // Testing one button is enough: both have the same parent, so Qt keeps them exclusive, and
    // build checks rb_1.
    return rb_2->isChecked() ? stay_guests::List::LeftUnsettled : stay_guests::List::InHouse;
}

void w_trans_zz::chooseSourceList()
{
    handover::forgetRoom();
    sle_bh1->clear();
    sle_bh2->clear();
    // Only the source tree is read again. The targets are the guests in house whichever button is
    // on, so tv_2 keeps its items and its selection.
    fill(tv_1, sourceList());
    gb_1->setTitle(rb_2->isChecked() ? kLeftUnsettledCaption : kInHouseCaption);
}

void w_trans_zz::showChoice(const GuestTree *tree, QLineEdit *edit)
{
    // Without a selected stay the edit keeps its text.
    const QTreeWidgetItem *item = tree->selectedStay();
    if (!item)
        return;
    edit->setText(account_data::guestAndRoom(db::sqlca(), GuestTree::guestOf(item), item->text(0)));
}

// --- the transfer -------------------------------------------------------------------------------------

void w_trans_zz::transfer()
{
    account_transfer::Request request;
    // Agrees with what tv_1 lists, because each click on a radio button refills that tree.
    request.checkedOut = rb_2->isChecked();
    // Used in the question's text alone; on the target side the request carries just the guest.
    QString toRoom;
    // A side without a selection leaves its request fields empty, and refusalBeforeAsking gets
    // them that way. The strings are copied out of the items, so the request stays as it was asked
    // about while the dialogues are open.
    if (const QTreeWidgetItem *from = tv_1->selectedStay()) {
        request.fromGuest = text::trimSpaces(GuestTree::guestOf(from));
        request.fromRoom = text::trimSpaces(from->text(0));
        sle_bh1->setText(request.fromGuest);
    }
    if (const QTreeWidgetItem *to = tv_2->selectedStay()) {
        request.toGuest = text::trimSpaces(GuestTree::guestOf(to));
        toRoom = text::trimSpaces(to->text(0));
        sle_bh2->setText(request.toGuest);
    }
    QString fromName;
    QString toName;
    // The numbers shown so far give way to names only when both sides are chosen. An account that
    // is not found yields a default Account's name and does not stop the transfer here.
    if (!request.fromGuest.isEmpty() && !request.toGuest.isEmpty()) {
        Transaction &t = db::sqlca();
        fromName = account_data::readAccount(t, request.fromGuest).value_or(account_data::Account()).name;
        toName = account_data::readAccount(t, request.toGuest).value_or(account_data::Account()).name;
        sle_bh1->setText(fromName);
        sle_bh2->setText(toName);
    }
    if (const auto refusal = account_transfer::refusalBeforeAsking(request)) {
        msg::messageBox(refusal->title, refusal->text, msg::Icon::Information);
        return;
    }
    // Any answer but 1 ends here with nothing moved, and both selections stay.
    if (msg::messageBox(account_transfer::kQuestionTitle,
                        account_transfer::questionText(fromName, request.fromRoom, toName, toRoom),
                        msg::Icon::Question, msg::Buttons::YesNo, 2)
        != 1)
        return;
    const account_transfer::Outcome outcome = account_transfer::transfer(request);
    msg::messageBox(outcome.title, outcome.text, msg::Icon::Information);
    // The operator has been told the outcome either way. Unless it is Done, selections and edits
    // stay, so another try needs no new choice.
    if (outcome.kind != account_transfer::Outcome::Kind::Done)
        return;
    sle_bh1->clear();
    sle_bh2->clear();
    // Refilling removes the items together with their selection, which is why the edits are
    // emptied too.
    ue_1();
}
