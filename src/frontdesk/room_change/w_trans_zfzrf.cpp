/*
 * Converts a guest's hourly stays to daily ones from a window with a guest tree, a guest panel and
 * a room list. A guest chosen in the tree or typed by number goes through load, which fills the
 * panel and the rooms; convert then takes its request from the panel and ddlb_1 and hands it to
 * hourly_to_daily. The panel is thus the shared state: applyStayTypeRule reads the stay type from
 * it, and convert the guest number. After a conversion ue_1 reads the lists afresh and the choice
 * is emptied.
 */
#include "frontdesk/room_change/w_trans_zfzrf.h"

#include "frontdesk/check_in/guest_panel_data.h"
#include "frontdesk/room_change/guest_panel_places.h"
#include "frontdesk/room_change/hourly_to_daily.h"
#include "frontdesk/room_change/names.h"
#include "frontdesk/room_change/replace_reads.h"
#include "frontdesk/room_change/zfzrf_reads.h"
#include "hotel/door_locks.h"
#include "hotel/room_prices.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/guest_tree.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using Field = ui::GuestPanelBox::Field;

const QString kGuestsCaption = QStringLiteral("在住钟点房客人列表");
const QString kRoomsCaption = QStringLiteral("在住钟房明细");

// Handed to the guest panel as its caption lookup; a name outside the table gets an empty caption.
QString captionOf(const QString &name)
{
    static const QHash<QString, QString> captions = {
        {QStringLiteral("st_1"), QStringLiteral("客人编号")},  {QStringLiteral("st_2"), QStringLiteral("姓名")},
        {QStringLiteral("st_7"), QStringLiteral("证件类型")},  {QStringLiteral("st_6"), QStringLiteral("证件号码")},
        {QStringLiteral("st_4"), QStringLiteral("入住类型")},  {QStringLiteral("st_5"), QStringLiteral("付费方式")},
        {QStringLiteral("st_14"), QStringLiteral("签单部门")}, {QStringLiteral("st_3"), QStringLiteral("签单人")},
    };
    return captions.value(name);
}

} // namespace

w_trans_zfzrf::w_trans_zfzrf(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_trans_zfzrf), parent)
{
    setFrameSheet(false);
    // No maximise button is asked for: layOut gives the controls fixed places once, and they do
    // not follow the window's size.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("钟房转日房"));
    // build must come first: layOut and the connections below use the control pointers it sets.
    build();
    layOut();
    connect(sle_bh, &QLineEdit::returnPressed, this, &w_trans_zfzrf::chooseTyped);
    connect(dw_1, &dw::DataWindow::clicked, this, &w_trans_zfzrf::clickRoom);
    connect(cb_1, &QPushButton::clicked, this, &w_trans_zfzrf::convert);
    connect(cb_2, &QPushButton::clicked, this, &SheetWindow::closeLater);
}

void w_trans_zfzrf::build()
{
    auto button = [this](const char *name, const QString &text) {
        auto *cb = ui::named(new uo_commandbutton(text, this), name);
        cb->setAutoDefault(false);
        return cb;
    };
    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    st_10 = ui::label(this, "st_10", kGuestsCaption);
    sle_bh = ui::make<QLineEdit>(this, "sle_bh");
    tv_1 = ui::named(new GuestTree(this), "tv_1");
    tv_1->doubleClicked = [this] { chooseFromTree(); };

    ui::GuestPanelBox::Look look;
    look.boxName = "gb_2";
    look.caption = captionOf;
    look.places = room_change_layout::guestPanelPlaces();
    panel = ui::guestPanelBox(this, look);
    ui::setTextColour(panel.caption(Field::Number), QColor(0, 0, 255));

    gb_3 = ui::make<QGroupBox>(this, "gb_3");
    st_11 = ui::label(this, "st_11", kRoomsCaption);
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1");
    dw_1->setDataObject(zfzrf_reads::dw_zfzrf());
    dw_1->setReadOnly(true);
    st_8 = ui::label(this, "st_8", QStringLiteral("选择新入住类型："));
    ddlb_1 = ui::make<QComboBox>(this, "ddlb_1");
    cb_1 = button("cb_1", QStringLiteral("钟房转日房"));
    cb_2 = button("cb_2", QStringLiteral("退    出"));
    cb_2->setCancel(true);
    st_9 = ui::label(this, "st_9",
                     QStringLiteral("注：钟房转日房，客人预住天数自动设为1天，原客人类型为协议入住的仍为协议入住。"));
    st_9->setWordWrap(true);
    ui::setTextColour(st_9, QColor(0, 0, 255));
    ole_1 = ui::make<ole_skin>(this, "ole_1");
    for (QGroupBox *frame : {gb_1, panel.box, gb_3})
        frame->setFocusPolicy(Qt::NoFocus);
}

void w_trans_zfzrf::layOut()
{
    resize(units::toPixelsX(2999), units::toPixelsY(1924));
    gb_1->setGeometry(units::rect(37, 0, 585, 1696));
    st_10->setGeometry(units::rect(60, 4, 520, 60));
    sle_bh->setGeometry(units::rect(73, 84, 512, 96));
    tv_1->setGeometry(units::rect(73, 200, 512, 1464));
    panel.box->setGeometry(units::rect(room_change_layout::kPanelFrame));
    gb_3->setGeometry(units::rect(658, 520, 2267, 1000));
    st_11->setGeometry(units::rect(690, 524, 600, 60));
    dw_1->setGeometry(units::rect(690, 600, 2200, 890));
    st_8->setGeometry(units::rect(680, 1560, 520, 72));
    ddlb_1->setGeometry(units::rect(1210, 1548, 560, 96));
    cb_1->place(1850, 1548, 460, 100);
    cb_2->place(2400, 1548, 400, 100);
    st_9->setGeometry(units::rect(658, 1700, 2267, 140));
    ole_1->setGeometry(units::rect(50, 1724, 146, 128));
    // The controls inside the frames are children of the window, not of the group boxes, so
    // stacking order decides what is on top. sle_bh, from 73 to 585, lies within gb_1, from 37 to
    // 622; lowering the frames keeps them behind such controls.
    gb_1->lower();
    gb_3->lower();
    ui::setTabOrder({sle_bh, tv_1, dw_1, ddlb_1, cb_1, cb_2});
}

void w_trans_zfzrf::onOpen()
{
    skin_loading::loadWithFramedCaptions(this, ole_1, {{gb_1, st_10, kGuestsCaption}, {gb_3, st_11, kRoomsCaption}});
    // Needed before load first calls retrieve on dw_1.
    dw_1->setTransObject(db::sqlca());
    centre();
    // Queued, so the lists are read once control is back in the event loop and not inside onOpen.
    // With the window as context, the call is dropped if the window is destroyed first.
    QMetaObject::invokeMethod(this, [this] { ue_1(); }, Qt::QueuedConnection);
}

void w_trans_zfzrf::ue_1()
{
    Transaction &t = db::sqlca();
    // Both reads finish before any control changes, and each list is then replaced only if its own
    // read succeeded. If both fail, one message appears, with the guest read's text.
    const replace_reads::Read<QList<zfzrf_reads::HourlyGuest>> guests = zfzrf_reads::hourlyGuests(t);
    const replace_reads::Read<QStringList> types = zfzrf_reads::dailyStayTypes(t);
    // A list that cannot be read keeps what it showed, and the type chosen stays chosen.
    if (guests.failed || types.failed)
        showReadFailure(guests.failed ? guests.databaseText : types.databaseText);
    if (!guests.failed) {
        tv_1->clear();
        for (const zfzrf_reads::HourlyGuest &g : guests.value)
            tv_1->addStay(g.name, g.guest, g.male);
    }
    if (types.failed)
        return;
    ddlb_1->clear();
    ddlb_1->addItems(types.value);
    // Sorting reorders the entries, so the selection is settled afterwards by applyStayTypeRule.
    ddlb_1->model()->sort(0);
    applyStayTypeRule();
}

void w_trans_zfzrf::showReadFailure(const QString &databaseText)
{
    msg::messageBox(replace_reads::kReadFailedTitle, replace_reads::failureMessage(databaseText), msg::Icon::StopSign);
}

// Goes by the stay type shown in the panel, so load must fill that field before calling. For a
// contract guest the box is disabled and its selection left alone; for others the first type is
// selected, or none (-1) when the list is empty.
void w_trans_zfzrf::applyStayTypeRule()
{
    if (panel.value(Field::StayType)->text() == room_prices::kContractStayType) {
        ddlb_1->setEnabled(false);
        return;
    }
    ddlb_1->setEnabled(true);
    ddlb_1->setCurrentIndex(ddlb_1->count() > 0 ? 0 : -1);
}

void w_trans_zfzrf::chooseFromTree()
{
    const QTreeWidgetItem *selected = tv_1->selectedStay();
    if (!selected)
        return;
    const QString guest = GuestTree::guestOf(selected).trimmed();
    // The number box follows a tree choice only after a successful load, so on a failed read it
    // keeps its text just as the panel does.
    if (load(guest, true))
        sle_bh->setText(guest);
}

void w_trans_zfzrf::chooseTyped()
{
    // A typed number is looked up with NotDeparted, a tree choice with InHouse; this flag is the
    // only difference between the two loads.
    load(sle_bh->text().trimmed(), false);
}

bool w_trans_zfzrf::load(const QString &guest, bool inHouseOnly)
{
    // The read comes before any change to the panel, so a failure leaves the former guest whole,
    // not a mix of two.
    const guest_panel::NumberRead read = guest_panel::readGuestByNumber(
        db::sqlca(), guest, inHouseOnly ? guest_panel::Departure::InHouse : guest_panel::Departure::NotDeparted);
    if (read.failed) {
        showReadFailure(read.databaseText);  // the guest loaded before stays
        return false;
    }
    // When the read succeeds without an account, a default one stands in and overwrites the former
    // guest's details. Number still takes the number asked for.
    const guest_panel::GuestAccount shown = read.account.value_or(guest_panel::GuestAccount());
    const bool signBill = guest_panel::showsSignBill(shown.payment);
    panel.value(Field::Number)->setText(guest);
    panel.value(Field::Name)->setText(read.name);
    panel.value(Field::DocumentType)->setText(shown.documentType);
    panel.value(Field::DocumentNumber)->setText(shown.documentNumber);
    panel.value(Field::StayType)->setText(shown.stayType);
    panel.value(Field::PaymentKind)->setText(guest_panel::paymentText(shown.payment));
    // Emptied when the payment kind does not show sign-bill details, so that the previous guest's
    // unit and signer do not linger.
    panel.value(Field::SignUnit)->setText(signBill ? shown.signUnit : QString());
    panel.value(Field::Signer)->setText(signBill ? shown.signer : QString());
    if (guest.isEmpty())
        return true;  // the rooms and the choice stay as they were
    // The number fills :t_bh in the query of dw_zfzrf.
    dw_1->retrieve({guest});
    applyStayTypeRule();
    return true;
}

void w_trans_zfzrf::clickRoom(int row, const QString &)
{
    if (row < 1)
        return;
    dw_1->setRow(row);
    // Row 0 stands for all rows here: the old marks go first, leaving just the clicked row marked.
    // The mark is only visual, since convert works by guest and passes no row on.
    dw_1->selectRow(0, false);
    dw_1->selectRow(row, true);
}

void w_trans_zfzrf::convert()
{
    hourly_to_daily::Request request;
    // Taken from the panel, not from sle_bh: a number typed without pressing Enter has not been
    // loaded and is not what gets converted.
    request.guest = panel.value(Field::Number)->text();
    request.shownType = panel.value(Field::StayType)->text();
    request.newType = ddlb_1->currentText();
    const hourly_to_daily::Outcome outcome = hourly_to_daily::convert(request);
    switch (outcome.kind) {
    case hourly_to_daily::Outcome::Kind::NoGuest:
        return;
    case hourly_to_daily::Outcome::Kind::Refused:
        msg::messageBox(outcome.title, outcome.text, msg::Icon::Information);
        return;
    case hourly_to_daily::Outcome::Kind::Failed:
        // Nothing was stored: the guest and the type chosen stay for another try.
        msg::messageBox(outcome.title.isEmpty() ? hourly_to_daily::kFailedTitle : outcome.title, outcome.text,
                        msg::Icon::StopSign);
        return;
    case hourly_to_daily::Outcome::Kind::Converted:
        msg::messageBox(hourly_to_daily::kConvertedTitle, hourly_to_daily::kConvertedText, msg::Icon::Information);
        // Cards are written after the conversion, for the rooms it reported. The result goes to
        // tellRoomsLeft alone, so the clearing below runs whatever came of the cards.
        door_locks::tellRoomsLeft(door_locks::writeGuestCards(request.guest, outcome.rooms), door_locks::CardStep::Write);
        break;
    }
    ue_1();
    dw_1->store().reset();
    // The next press of cb_1 reads the guest from this field, so emptying it keeps the converted
    // guest from being submitted again.
    panel.value(Field::Number)->clear();
    sle_bh->clear();
}
