/*
 * Runs the cashier window: it shows who is in house, takes the guest and the payment mode, and
 * hands the bill to the entry window where lines are added and settled. m_bill is the shared
 * state: the cash point, guest and mode are put into it before the entry window opens, and
 * settled() reports the outcome back while that window is still open. nextBill() then clears the
 * bill for the next guest. The cash point must be read before nextBill(), since the bill number is
 * made from it.
 */
#include "frontdesk/charge_entry/w_krxf.h"

#include "frontdesk/charge_entry/cashier_data.h"
#include "frontdesk/charge_entry/line_grids.h"
#include "frontdesk/charge_entry/names.h"
#include "frontdesk/charge_entry/w_xflr.h"
#include "hotel/handover.h"
#include "hotel/stay_guests.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/gbk_validator.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/skin.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/guest_tree.h"
#include "uikit/room_account_guard.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_picbutton.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QRadioButton>

namespace {

// Used for the label above the list and, when there are no skins, for the frame's own title.
const QString kGuestListCaption = QStringLiteral("在住客人列表");

// Places a picture button at x, y (layout units) in its own size.
void placePicture(QWidget *button, int x, int y)
{
    button->move(units::toPixelsX(x), units::toPixelsY(y));
}

} // namespace

// build() has to come first, because the other two steps use the widgets it creates. Nothing is
// read from the database until onOpen().
w_krxf::w_krxf(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_krxf), parent)
{
    setWindowTitle(QStringLiteral("客人消费收银"));
    // No maximise button is asked for; the controls have fixed positions and would not fill a
    // larger window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(units::toPixelsX(3300), units::toPixelsY(1860));
    build();
    placeControls();
    connectControls();
}

// --- building ------------------------------------------------------------------------------------

void w_krxf::build()
{
    // The frames first, so that everything they enclose lies in front of them.
    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    gb_2 = ui::make<QGroupBox>(this, "gb_2");
    gb_3 = ui::make<QGroupBox>(this, "gb_3");
    for (QGroupBox *frame : {gb_1, gb_2, gb_3})
        frame->setFocusPolicy(Qt::NoFocus);

    st_1 = ui::make<QLabel>(this, "st_1");
    st_1->setFrameShape(QFrame::Box);
    st_1->setAlignment(Qt::AlignCenter);
    st_7 = ui::label(this, "st_7", kGuestListCaption);
    sle_bh = ui::make<QLineEdit>(this, "sle_bh");
    tv_1 = ui::named(new GuestTree(this), "tv_1");
    // A plain callback held by the tree, not a signal, so there is one receiver and assigning
    // again replaces it.
    tv_1->doubleClicked = [this] { pickGuest(); };

    st_2 = ui::label(this, "st_2", QStringLiteral("客人编号："));
    sle_1 = ui::make<QLineEdit>(this, "sle_1");
    st_3 = ui::label(this, "st_3", QStringLiteral("客人姓名："));
    sle_2 = ui::make<QLineEdit>(this, "sle_2");
    st_6 = ui::label(this, "st_6", QStringLiteral("房间号："));
    sle_3 = ui::make<QLineEdit>(this, "sle_3");
    // The widths of krbh, krxm and fjmc in u_xfsyb, so that a typed guest is stored as typed.
    sle_1->setValidator(new GbkLimitValidator(16, sle_1));
    sle_2->setValidator(new GbkLimitValidator(51, sle_2));
    sle_3->setValidator(new GbkLimitValidator(61, sle_3));

    // The three buttons exclude each other because they share the window as parent; gb_3 is only
    // drawn around them. Another radio button placed directly on the window would join the group.
    rb_1 = ui::make<QRadioButton>(this, "rb_1");
    rb_1->setText(QStringLiteral("现金"));
    rb_1->setChecked(true);
    rb_2 = ui::make<QRadioButton>(this, "rb_2");
    rb_2->setText(QStringLiteral("记帐"));
    rb_3 = ui::make<QRadioButton>(this, "rb_3");
    rb_3->setText(QStringLiteral("储值卡"));
    // Each command has two buttons, a command button and a picture button, of which onOpen() shows
    // one.
    cb_3 = ui::named(new uo_commandbutton(QStringLiteral("录入(&L)"), this), "cb_3");
    uo_2 = ui::named(new uo_picbutton_lr(this), "uo_2");
    st_4 = ui::label(this, "st_4", QStringLiteral("注：记帐方式是对在住客人消费时，费用自动记入"));
    st_5 = ui::label(this, "st_5", QStringLiteral("杂费项，待客人退房时一起结帐"));

    dw_1 = ui::make<dw::DataWindow>(this, "dw_1");
    dw_1->setDataObject(charge_entry::grids::d_xfsyb());
    dw_1->setReadOnly(true);

    // Starts with the text nextBill() puts back for each new bill.
    st_23 = ui::label(this, "st_23", cashier::kNewBillTotal);
    st_23->setFrameShape(QFrame::Box);
    ui::setTextColour(st_23, QColor(255, 0, 0));

    cb_1 = ui::named(new uo_commandbutton(QStringLiteral("确定(&O)"), this), "cb_1");
    uo_3 = ui::named(new uo_picbutton_ok(this), "uo_3");
    cb_2 = ui::named(new uo_commandbutton(QStringLiteral("退出(&E)"), this), "cb_2");
    uo_1 = ui::named(new uo_picbutton_exit(this), "uo_1");
    for (uo_commandbutton *cb : {cb_1, cb_2, cb_3})
        cb->setAutoDefault(false);

    ole_1 = ui::make<ole_skin>(this, "ole_1");
}

void w_krxf::placeControls()
{
    // Left: the cash point over the framed guest list. Right: the guest row, the payment choice,
    // the grid; under it the total, the bill number and the buttons.
    st_1->setGeometry(units::rect(37, 24, 700, 80));
    gb_1->setGeometry(units::rect(37, 124, 700, 1700));
    st_7->setGeometry(units::rect(78, 150, 343, 60));
    sle_bh->setGeometry(units::rect(73, 224, 628, 88));
    tv_1->setGeometry(units::rect(73, 332, 628, 1460));

    gb_2->setGeometry(units::rect(800, 0, 2450, 180));
    st_2->setGeometry(units::rect(837, 68, 270, 64));
    sle_1->setGeometry(units::rect(1107, 52, 420, 88));
    st_3->setGeometry(units::rect(1560, 68, 270, 64));
    sle_2->setGeometry(units::rect(1830, 52, 520, 88));
    st_6->setGeometry(units::rect(2390, 68, 230, 64));
    sle_3->setGeometry(units::rect(2620, 52, 590, 88));

    gb_3->setGeometry(units::rect(800, 196, 2450, 316));
    rb_1->setGeometry(units::rect(860, 256, 260, 72));
    rb_2->setGeometry(units::rect(1150, 256, 260, 72));
    rb_3->setGeometry(units::rect(1440, 256, 320, 72));
    // Lies at the same place as uo_2, as cb_1 does with uo_3 and cb_2 with uo_1.
    cb_3->place(1900, 244, 343, 92);
    placePicture(uo_2, 1900, 244);
    st_4->setGeometry(units::rect(860, 356, 2350, 60));
    st_5->setGeometry(units::rect(860, 428, 2350, 60));

    dw_1->setGeometry(units::rect(800, 532, 2450, 1160));
    st_23->setGeometry(units::rect(800, 1720, 700, 88));
    cb_1->place(2480, 1716, 343, 92);
    placePicture(uo_3, 2480, 1716);
    cb_2->place(2890, 1716, 343, 92);
    placePicture(uo_1, 2890, 1716);
    ole_1->setGeometry(units::rect(1024, 1576, 146, 128));

    // Both buttons of each pair are listed; the hidden one is passed over when tabbing.
    ui::setTabOrder({sle_bh, tv_1, sle_1, sle_2, sle_3, rb_1, rb_2, rb_3, cb_3, uo_2, dw_1, cb_1, uo_3, cb_2, uo_1});
}

void w_krxf::connectControls()
{
    // clicked is raised by the operator's choice and not by setChecked(), so setting a button from
    // code does not run these checks. Cash needs no check and has no handler.
    connect(rb_2, &QRadioButton::clicked, this, &w_krxf::chooseRoomAccount);
    connect(rb_3, &QRadioButton::clicked, this, &w_krxf::chooseCard);
    connect(cb_3, &QPushButton::clicked, this, &w_krxf::enterLines);
    connect(uo_2, &uo_picbutton::clicked, this, &w_krxf::enterLines);
    // This button stores nothing: it drops the current bill and starts the next. Settling is done
    // in the entry window.
    connect(cb_1, &QPushButton::clicked, this, &w_krxf::nextBill);
    connect(uo_3, &uo_picbutton::clicked, this, &w_krxf::nextBill);
    connect(cb_2, &QPushButton::clicked, this, &SheetWindow::closeLater);
    connect(uo_1, &uo_picbutton::clicked, this, &SheetWindow::closeLater);
    // Both exit buttons are named, since which of them is visible depends on the skins.
    setEscapeButtons({cb_2, uo_1});
}

// --- opening -------------------------------------------------------------------------------------

void w_krxf::onOpen()
{
    ole_1->hide();
    skin_loading::load(this, ole_1);
    // Skins draw the command buttons; without them the picture buttons stand in their places.
    const bool skins = skin::enabled();
    for (QWidget *command : {static_cast<QWidget *>(cb_1), static_cast<QWidget *>(cb_2), static_cast<QWidget *>(cb_3)})
        command->setVisible(skins);
    for (QWidget *picture : {static_cast<QWidget *>(uo_3), static_cast<QWidget *>(uo_1), static_cast<QWidget *>(uo_2)})
        picture->setVisible(!skins);
    if (!skins) {
        gb_1->setTitle(kGuestListCaption);
        st_7->hide();
    }

    // nextBill() needs the cash point for the number. It leaves the guest fields alone, so the
    // room can be taken after it.
    takeCashPoint();
    nextBill();
    takeRoom(message().stringParm);
    // Queued so that the guest list is read only after opening has finished. With the window as
    // context, the call is dropped if the window is gone by then.
    QMetaObject::invokeMethod(this, [this] { ue_1(); }, Qt::QueuedConnection);
    centre();
}

// Repeats the data steps of onOpen() without touching the layout or the skins. An empty room keeps
// the guest already in the fields.
void w_krxf::takeOver(const QString &room)
{
    takeCashPoint();
    if (!room.isEmpty())
        takeRoom(room);
    nextBill();
    ue_1();
}

// Reads the name from the current handover each time, so takeOver() picks up a cash point changed
// since the window opened.
void w_krxf::takeCashPoint()
{
    const QString name = handover::current().g_syd;
    st_1->setText(name);
    m_bill.cashPoint = cashier::readCashPoint(db::sqlca(), name);
}

void w_krxf::takeRoom(const QString &room)
{
    if (room.isEmpty())
        return;
    sle_3->setText(room);
    const auto guest = cashier::readGuestOfRoom(db::sqlca(), room);
    // A room without a guest empties number and name, so the previous guest is not charged for
    // this room. The room itself stays as given.
    sle_1->setText(guest ? guest->number : QString());
    sle_2->setText(guest ? guest->name : QString());
}

void w_krxf::ue_1()
{
    // Cleared before the read, so a failed read leaves an empty list and not an outdated one.
    tv_1->clear();
    const QList<stay_guests::Entry> stays = stay_guests::read(db::sqlca(), stay_guests::List::InHouse);
    // The failure is told from the transaction, so this check belongs directly after the read.
    if (stay_guests::toldReadFailure(db::sqlca()))
        return;
    for (const stay_guests::Entry &entry : stays)
        tv_1->addStay(entry.room, entry.guest, entry.male);
}

// --- the guest and the bill ----------------------------------------------------------------------

void w_krxf::pickGuest()
{
    // Null when the double click did not land on a stay; the fields and the bill then stay as they
    // are.
    const QTreeWidgetItem *item = tv_1->selectedStay();
    if (!item)
        return;
    const QString guest = text::trimSpaces(GuestTree::guestOf(item));
    sle_1->setText(guest);
    sle_bh->setText(guest);
    sle_2->setText(cashier::readInHouseName(db::sqlca(), guest));
    sle_3->setText(item->text(0));
    // Another guest means another bill: lines collected so far are dropped and a number is
    // fetched, while the guest fields just filled stay.
    nextBill();
}

void w_krxf::nextBill()
{
    // Undoes the lock set by enterLines(). rb_3 is never locked, so it needs nothing here, and the
    // chosen mode stays checked.
    rb_1->setEnabled(true);
    rb_2->setEnabled(true);
    st_23->setText(cashier::kNewBillTotal);
    dw_1->store().reset();
    m_bill.lines.clear();
    m_bill.card.clear();
    // Comes from the cash point and this computer's date, so m_bill.cashPoint must be current when
    // this runs.
    m_bill.number = charge_entry::nextBillNumber(db::sqlca(), m_bill.cashPoint, pcNow().date());
}

void w_krxf::chooseRoomAccount()
{
    room_account::guardChoice(sle_1, sle_3, rb_1);
}

void w_krxf::chooseCard()
{
    // A value other than 0 lets the card choice stand; with 0 the operator is told and the choice
    // returns to cash.
    if (tavrinel().g_ykt != 0)
        return;
    msg::messageBox(QStringLiteral("提示"), QStringLiteral("本系统不带一卡通功能!"));
    rb_1->setChecked(true);
}

// Copies the guest fields and the payment choice into the bill. Later edits in the fields reach
// the bill only through the next call. Cash is the fallback when neither of the other two is
// checked.
void w_krxf::takeControls()
{
    m_bill.guest = text::trimSpaces(sle_1->text());
    m_bill.guestName = text::trimSpaces(sle_2->text());
    m_bill.room = text::trimSpaces(sle_3->text());
    if (rb_3->isChecked())
        m_bill.mode = charge_entry::PaymentMode::Card;
    else if (rb_2->isChecked())
        m_bill.mode = charge_entry::PaymentMode::RoomAccount;
    else
        m_bill.mode = charge_entry::PaymentMode::Cash;
}

void w_krxf::enterLines()
{
    // Must come before the entry window is created, as that window receives m_bill.
    takeControls();
    // The mode of a bill under way stays: 现金 and 记帐 wait for the next bill. At a point
    // without a price column the entry window refuses to open, and no bill is under way.
    if (!text::trimSpaces(m_bill.cashPoint.priceColumn).isEmpty()) {
        rb_1->setEnabled(false);
        rb_2->setEnabled(false);
    }
    // Cleared before opening, because settled() may set it while windows::open() is still running.
    m_settled = false;
    // This window can be destroyed while the entry window is up. The guarded pointer then turns
    // null, and both the callback and the code after open() check it before using any member.
    QPointer<w_krxf> self(this);
    // While this is set, onCloseQuery() refuses to close the window.
    m_entryOpen = true;
    windows::open(new w_xflr(m_bill, [self](const charge_entry::Outcome &outcome) {
        if (self)
            self->settled(outcome);
    }));
    if (!self)
        return;
    m_entryOpen = false;
    // The next bill starts only here, after the entry window has closed, because nextBill() clears
    // the bill that window was working on. Without a settlement the lines stay in m_bill, their
    // total is shown, and entry can be resumed.
    if (m_settled)
        nextBill();
    else
        st_23->setText(cashier::totalText(m_bill.total()));
}

bool w_krxf::onCloseQuery()
{
    // The entry window works on this window's bill until it closes.
    return !m_entryOpen;
}

// Called by the entry window with its result. Any kind other than Settled leaves m_settled false,
// so enterLines() keeps the bill.
void w_krxf::settled(const charge_entry::Outcome &outcome)
{
    if (outcome.kind != charge_entry::Outcome::Kind::Settled)
        return;
    // The lines and the number are taken from the outcome, not from m_bill.lines and
    // m_bill.number; the bill supplies only guest, room, mode and cash point.
    charge_entry::grids::insertLines(dw_1->store(), m_bill, outcome.lines, outcome.number, 1);
    m_settled = true;
}
