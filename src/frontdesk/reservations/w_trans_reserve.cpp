#include "frontdesk/reservations/w_trans_reserve.h"

#include "frontdesk/check_in/basket_data.h"
#include "frontdesk/check_in/entry_fields_data.h"
#include "frontdesk/check_in/guest_panel_data.h"
#include "frontdesk/reservations/reserve_lookups.h"
#include "hotel/handover.h"
#include "hotel/room_prices.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_definition.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/guest_panel_box.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/text_room.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"
#include "uikit/w_renskin.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace reserve_form;

namespace {

const QColor kCaptionColour(0, 0, 255);
const QColor kGuestNumberColour(255, 0, 0);
const QColor kCurrentRow(160, 200, 240);
const QString kErrorTitle = QStringLiteral("错误");
const QString kBasketUnreadable = QStringLiteral("预定房间读取出错!");

QDate dateOf(uo_comctl_datetime *picker)
{
    return picker->of_getobject().of_getdatetime().date();
}

} // namespace

w_trans_reserve::w_trans_reserve(reservations::Language language, QWidget *parent)
    : SheetWindow(QString::fromLatin1(edition(language).windowName), parent), m_edition(edition(language))
{
    // A window of its own beside the frame, which stays usable while it is open.
    setFrameSheet(false);
    setWindowTitle(m_edition.title);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    buildGuestPanel();
    buildRoomEntry();
    buildListsAndButtons();
    layOut();
    connectControls();
}

// --- building ------------------------------------------------------------------------------------

void w_trans_reserve::buildGuestPanel()
{
    const ui::GuestPanelBox panel = ui::guestPanelBox(
        this, {.boxName = "gb_1",
               .caption = [this](const QString &name) { return m_edition.caption(name); },
               .captionColour = kCaptionColour,
               .valueWidth = units::toPixelsX(320)});
    gb_1 = panel.box;
    st_14 = panel.caption(ui::GuestPanelBox::SignUnit);
    st_3 = panel.caption(ui::GuestPanelBox::Signer);
    st_22 = panel.value(ui::GuestPanelBox::Number);
    st_23 = panel.value(ui::GuestPanelBox::Name);
    st_24 = panel.value(ui::GuestPanelBox::DocumentType);
    st_25 = panel.value(ui::GuestPanelBox::DocumentNumber);
    st_26 = panel.value(ui::GuestPanelBox::StayType);
    st_27 = panel.value(ui::GuestPanelBox::PaymentKind);
    st_28 = panel.value(ui::GuestPanelBox::SignUnit);
    st_29 = panel.value(ui::GuestPanelBox::Signer);
    gb_1->setTitle(m_edition.caption(QStringLiteral("gb_1")));
    ui::setTextColour(st_22, kGuestNumberColour);
    cb_7 = ui::named(new uo_commandbutton(m_edition.caption(QStringLiteral("cb_7")), this), "cb_7");
    cb_7->setFocusPolicy(Qt::NoFocus);
}

void w_trans_reserve::buildRoomEntry()
{
    gb_2 = ui::make<QGroupBox>(this, "gb_2");
    const auto caption = [this](const char *name) {
        QLabel *label = ui::label(gb_2, name, m_edition.caption(QLatin1String(name)));
        ui::setTextColour(label, kCaptionColour);
        return label;
    };
    const auto mask = [this](const char *name, const QString &pattern, std::optional<double> low,
                             std::optional<double> high) {
        auto *field = ui::make<nvo_color_editmask>(gb_2, name);
        field->setMask(nvo_color_editmask::MaskType::Numeric, pattern);
        field->setSpin(true);
        field->setSpinRange(low, high);
        QFont bold = field->font();
        bold.setBold(true);
        field->setFont(bold);
        field->setMinimumWidth(units::toPixelsX(220));
        return field;
    };

    st_8 = caption("st_8");
    ddlb_1 = ui::make<nvo_color_dropdownlist>(gb_2, "ddlb_1");
    st_9 = caption("st_9");
    st_21 = ui::make<QLabel>(gb_2, "st_21");
    st_21->setMinimumWidth(units::toPixelsX(210));
    st_15 = caption("st_15");
    st_30 = ui::make<QLabel>(gb_2, "st_30");
    st_30->setMinimumWidth(units::toPixelsX(256));
    QFont bold = st_30->font();
    bold.setBold(true);
    st_30->setFont(bold);
    st_19 = caption("st_19");
    em_cws = mask("em_cws", QStringLiteral("####"), kMinDays, kMaxDays);
    em_cws->setText(QStringLiteral("1"));
    em_cws->setDisplayOnly(true);
    em_cws->setEnabled(false);

    st_20 = caption("st_20");
    uo_1 = ui::make<uo_comctl_datetime>(gb_2, "uo_1");
    st_16 = caption("st_16");
    uo_2 = ui::make<uo_comctl_datetime>(gb_2, "uo_2");
    st_10 = caption("st_10");
    em_1 = mask("em_1", QStringLiteral("####"), kMinDays, kMaxDays);
    em_1->setText(QStringLiteral("1"));
    st_11 = caption("st_11");
    ddlb_2 = ui::make<nvo_color_dropdownlist>(gb_2, "ddlb_2");
    ddlb_2->addItems(discountItems());

    st_17 = caption("st_17");
    sle_1 = ui::make<QLineEdit>(gb_2, "sle_1");
    sle_1->setMaxLength(26);  // u_kfydb.ydr
    st_18 = caption("st_18");
    sle_2 = ui::make<QLineEdit>(gb_2, "sle_2");
    sle_2->setMaxLength(26);  // u_kfydb.lxdh

    st_12 = caption("st_12");
    sle_10 = ui::make<nvo_color_singlelineedit>(gb_2, "sle_10");
    sle_10->setDisplayOnly(true);
    sle_10->setFrame(false);
    sle_10->setFocusPolicy(Qt::NoFocus);
    sle_10->setMinimumWidth(units::toPixelsX(340));
    st_13 = caption("st_13");
    // The reserved amount keeps its cents.
    em_2 = mask("em_2", QStringLiteral("#########.00"), 0, std::nullopt);
    em_2->setSpinIncrement(5);
    em_2->setMinimumWidth(units::toPixelsX(393));
    cb_1 = ui::named(new uo_commandbutton(m_edition.caption(QStringLiteral("cb_1")), gb_2), "cb_1");
    cb_2 = ui::named(new uo_commandbutton(m_edition.caption(QStringLiteral("cb_2")), gb_2), "cb_2");
}

void w_trans_reserve::buildListsAndButtons()
{
    dw_2 = ui::make<uo_dwsort>(gb_2, "dw_2");
    dw_2->setDataObject(basket::basketList(m_edition.basketObject, [this](const QString &column) {
        return m_edition.heading(m_edition.basketHeadings, column);
    }));
    dw_2->setReadOnly(true);
    dw_2->setCurrentRowColour(kCurrentRow);
    dw_2->setSortOnClick(false);
    dw_2->setMinimumSize(units::toPixelsX(2158), units::toPixelsY(572));

    dw_1 = ui::make<uo_dwsort>(this, "dw_1");
    dw_1->setDataObject(basket::freeRoomList(m_edition.freeRoomObject, [this](const QString &column) {
        return m_edition.heading(m_edition.freeRoomHeadings, column);
    }));
    dw_1->setReadOnly(true);
    dw_1->setCurrentRowColour(kCurrentRow);
    dw_1->setSortOnClick(false);
    dw_1->setMinimumSize(units::toPixelsX(1180), units::toPixelsY(528));

    mle_2 = ui::make<QPlainTextEdit>(this, "mle_2");
    mle_2->setPlainText(m_edition.caption(QStringLiteral("mle_2")));
    mle_2->setMinimumWidth(units::toPixelsX(1097));
    mle_2->installEventFilter(this);
    ui::selectOnEntry(mle_2);  // typing replaces the note's hint

    mle_4 = ui::make<QPlainTextEdit>(this, "mle_4");
    mle_4->setPlainText(m_edition.caption(QStringLiteral("mle_4")));
    mle_4->setReadOnly(true);
    mle_4->setFrameShape(QFrame::NoFrame);
    mle_4->setFocusPolicy(Qt::NoFocus);
    mle_4->setMaximumHeight(units::toPixelsY(120));
    QPalette blue = mle_4->palette();
    blue.setColor(QPalette::Text, kCaptionColour);
    blue.setColor(QPalette::Base, blue.color(QPalette::Button));  // on the window's background
    mle_4->setPalette(blue);

    const auto button = [this](const char *name) {
        return ui::named(new uo_commandbutton(m_edition.caption(QLatin1String(name)), this), name);
    };
    cb_3 = button("cb_3");
    cb_5 = button("cb_5");
    cb_6 = button("cb_6");
    cb_6->setCancel(true);
    cb_8 = ui::hiddenButton(this, "cb_8", m_edition.caption(QStringLiteral("cb_8")));
    cb_9 = ui::hiddenButton(this, "cb_9", m_edition.caption(QStringLiteral("cb_9")));
    cb_10 = ui::hiddenButton(this, "cb_10", m_edition.caption(QStringLiteral("cb_10")));
    cb_11 = ui::hiddenButton(this, "cb_11", m_edition.caption(QStringLiteral("cb_11")));
    ole_1 = ui::make<ole_skin>(this, "ole_1");
}

void w_trans_reserve::layOut()
{
    auto *top = new QHBoxLayout;
    top->addWidget(gb_1, 1);
    auto *finder = new QVBoxLayout;
    finder->addWidget(cb_7);
    finder->addWidget(ole_1);
    finder->addStretch();
    top->addLayout(finder);

    auto *fields = new QGridLayout;
    fields->addWidget(st_8, 0, 0);
    fields->addWidget(ddlb_1, 0, 1);
    fields->addWidget(st_9, 0, 2);
    fields->addWidget(st_21, 0, 3);
    fields->addWidget(st_15, 0, 4);
    fields->addWidget(st_30, 0, 5);
    fields->addWidget(st_19, 0, 6);
    fields->addWidget(em_cws, 0, 7);
    auto *dates = new QHBoxLayout;
    dates->addWidget(uo_1);
    dates->addWidget(st_16);
    dates->addWidget(uo_2);
    fields->addWidget(st_20, 1, 0);
    fields->addLayout(dates, 1, 1, 1, 3);
    fields->addWidget(st_10, 1, 4);
    fields->addWidget(em_1, 1, 5);
    fields->addWidget(st_11, 1, 6);
    fields->addWidget(ddlb_2, 1, 7);
    fields->addWidget(st_17, 2, 0);
    fields->addWidget(sle_1, 2, 1, 1, 3);
    fields->addWidget(st_18, 2, 4);
    fields->addWidget(sle_2, 2, 5, 1, 3);
    auto *basketButtons = new QHBoxLayout;
    basketButtons->addWidget(cb_1);
    basketButtons->addWidget(cb_2);
    fields->addWidget(st_12, 3, 0);
    fields->addWidget(sle_10, 3, 1);
    fields->addWidget(st_13, 3, 2);
    fields->addWidget(em_2, 3, 3);
    fields->addLayout(basketButtons, 3, 4, 1, 4);
    auto *left = new QVBoxLayout(gb_2);
    left->addLayout(fields);
    left->addWidget(dw_2, 1);

    auto *right = new QVBoxLayout;
    right->addWidget(dw_1, 1);
    right->addWidget(mle_2);

    auto *middle = new QHBoxLayout;
    middle->addWidget(gb_2, 2);
    middle->addLayout(right, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(mle_4, 1);
    bottom->addStretch();  // keeps the buttons in place while mle_4 is hidden
    bottom->addWidget(cb_3);
    bottom->addWidget(cb_5);
    bottom->addWidget(cb_6);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    // Not resizable: the window keeps the size its contents ask for.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The keyboard order of the design; the English design leaves the room list to the mouse.
    ui::setTabOrder({dw_1, ddlb_1, em_1, ddlb_2, uo_2, em_2, em_cws, sle_1, cb_1, sle_2, cb_2, mle_2, dw_2, uo_1, cb_3,
                     cb_5, cb_6});
    if (!m_edition.roomListTabStop)
        dw_1->grid()->setFocusPolicy(Qt::ClickFocus);
}

void w_trans_reserve::connectControls()
{
    connect(cb_1, &QPushButton::clicked, this, &w_trans_reserve::add);
    connect(cb_2, &QPushButton::clicked, this, &w_trans_reserve::cancelAll);
    connect(cb_3, &QPushButton::clicked, this, &w_trans_reserve::removePicked);
    connect(cb_5, &QPushButton::clicked, this, &w_trans_reserve::complete);
    connect(cb_6, &QPushButton::clicked, this, &SheetWindow::closeLater);
    connect(cb_7, &QPushButton::clicked, this, &w_trans_reserve::chooseGuest);
    connect(cb_8, &QPushButton::clicked, this, &w_trans_reserve::fillTypes);
    connect(cb_9, &QPushButton::clicked, this, &w_trans_reserve::loadGuest);
    connect(cb_10, &QPushButton::clicked, this, &w_trans_reserve::computeAmount);
    connect(cb_11, &QPushButton::clicked, this, &w_trans_reserve::priceRoom);

    connect(ddlb_1, &QComboBox::activated, this, &w_trans_reserve::changeType);
    connect(ddlb_2, &QComboBox::activated, cb_10, &QPushButton::click);
    connect(em_1, &nvo_color_editmask::modified, this, [this] {
        em_1->setText(entry_fields::blankAsOne(em_1->text()));
        cb_10->click();
    });
    connect(em_1, &nvo_color_editmask::losefocus, this, [this] { em_1->setText(entry_fields::blankAsOne(em_1->text())); });
    connect(em_2, &nvo_color_editmask::losefocus, this, [this] { em_2->setText(entry_fields::blankAsOne(em_2->text())); });

    connect(dw_1, &dw::DataWindow::clicked, this,
            [this](int row, const QString &column) { pickRoom(column.isEmpty() ? 0 : row, true); });
    connect(dw_1, &dw::DataWindow::rowFocusChanged, this, [this](int row) {
        if (!m_picking)
            pickRoom(row, false);
    });
    connect(dw_2, &dw::DataWindow::clicked, this, &w_trans_reserve::pickBasketRow);
}

bool w_trans_reserve::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mle_2 && event->type() == QEvent::FocusOut && text::trimSpaces(mle_2->toPlainText()).isEmpty())
        mle_2->setPlainText(entry_fields::kNoteHint);
    return SheetWindow::eventFilter(watched, event);
}

// --- opening and closing -------------------------------------------------------------------------

void w_trans_reserve::onOpen()
{
    skin_loading::loadWithFramedCaptions(this, ole_1, {{gb_1, nullptr, m_edition.guestBoxCaption}});
    for (const QString &name : m_edition.hiddenAtOpen)
        findChild<QWidget *>(name)->hide();
    const QDateTime today = pcNow();
    uo_1->of_setdatetime(today);
    uo_2->of_setdatetime(today);
    cb_8->click();
    centre();
}

void w_trans_reserve::onClose()
{
    removeAddedLines();
    for (const QString &board : m_edition.boards)
        windows::raiseClicked(board, QStringLiteral("cb_3"));  // the board refreshes itself
    handover::handToRegistration(QString(), QString());
}

bool w_trans_reserve::removeAddedLines()
{
    if (m_added.isEmpty())
        return true;
    Operation op(db::sqlca(), kErrorTitle);
    for (const reservations::BasketLine &line : m_added.lines()) {
        if (!basket::remove(op, m_added.guest(), line.room, line.type, basket::Admission::Reservation))
            return false;
    }
    if (!op.commit())
        return false;
    m_added.clear();
    return true;
}

void w_trans_reserve::chooseGuest()
{
    handover::setFinderSelector(5);
    windows::openByName(QString::fromLatin1(m_edition.finder));
}

// --- the hidden buttons --------------------------------------------------------------------------

void w_trans_reserve::fillTypes()
{
    ddlb_1->clear();
    const reserve_lookups::RoomTypes types = reserve_lookups::roomTypes(db::sqlca());
    ddlb_1->addItems(entry_fields::typeItems(types.names));
    // The grid keeps room for the longest type, whatever the dates below it leave.
    ddlb_1->setMinimumWidth(std::max(units::toPixelsX(352), text_room::itemsWidth(ddlb_1)));
    if (!types.complete)
        msg::messageBox(reserve_lookups::kTypesUnreadableTitle, reserve_lookups::kTypesUnreadable);
    cb_2->click();
    cb_9->click();
}

void w_trans_reserve::loadGuest()
{
    for (QLabel *value : {st_22, st_23, st_24, st_25, st_26, st_27, st_28, st_29}) {
        value->hide();
        value->clear();
    }
    for (QLabel *caption : {st_14, st_3})
        caption->hide();
    for (QWidget *control : {static_cast<QWidget *>(ddlb_1), static_cast<QWidget *>(cb_1), static_cast<QWidget *>(cb_5)})
        control->setEnabled(false);

    const Handover &handed = handover::current();
    Transaction &t = db::sqlca();
    const reserve_lookups::GuestPanel guest =
        reserve_lookups::guestPanel(t, handed.userid_regtostay, handed.username_regtostay);
    // The lines added for the guest shown before leave the basket with him. When that fails they
    // stay his, and 添加 and 完成 wait until 全部取消 has taken them out.
    if (m_added.guest() != text::trimSpaces(guest.number))
        removeAddedLines();
    refreshBasket();
    if (!guest.shown())
        return;

    for (QLabel *value : {st_22, st_23, st_24, st_25, st_26, st_27})
        value->show();
    st_22->setText(guest.number);
    st_23->setText(guest.name);
    const guest_panel::GuestAccount &account = guest.account;
    st_24->setText(account.documentType);
    st_25->setText(account.documentNumber);
    st_26->setText(account.stayType);
    st_9->setText(guest_panel::priceName(t, account.stayType).value_or(m_edition.caption(QStringLiteral("st_9"))));
    st_27->setText(guest_panel::paymentText(account.payment));
    if (guest_panel::showsSignBill(account.payment)) {
        for (QLabel *label : {st_28, st_29, st_14, st_3})
            label->show();
        st_28->setText(account.signUnit);
        st_29->setText(account.signer);
    }

    ddlb_1->setEnabled(true);
    changeType();
    cb_1->setEnabled(true);
    cb_5->setEnabled(true);
    dw_1->show();
}

void w_trans_reserve::computeAmount()
{
    const QString amount = amountText(amountOf(AmountFields{st_21->text(), em_1->text(), ddlb_2->currentText()}));
    sle_10->setText(amount);
    em_2->setText(amount);
}

void w_trans_reserve::priceRoom()
{
    st_30->clear();
    const QString type = text::trimSpaces(rty);
    if (type.isEmpty() || type == entry_fields::kAnyType) {
        st_21->setText(QStringLiteral("0"));
        cb_10->click();
        return;
    }
    const reserve_lookups::RoomPrice price =
        reserve_lookups::roomPrice(db::sqlca(), guestNumber(), stayType(), type, pcNow().date());
    st_21->setText(amountText(price.price));
    if (!price.refusal.isEmpty())
        msg::messageBox(room_prices::kContractTitle, price.refusal);
    // Also after a refusal: the amount proposed is never that of the room picked before.
    cb_10->click();
}

// --- the room type and the rooms -----------------------------------------------------------------

void w_trans_reserve::changeType()
{
    em_1->setText(QStringLiteral("1"));
    ddlb_2->setCurrentIndex(0);
    st_30->clear();
    m_typeShown = entry_fields::typeCondition(ddlb_1->currentText());
    st_21->setText(QStringLiteral("0"));
    if (!m_typeShown)
        sle_10->setText(QStringLiteral("0"));
    else
        st_21->setText(amountText(reserve_lookups::typePrice(db::sqlca(), *m_typeShown, stayType())));
    cb_10->click();
    reloadFreeRooms();
}

void w_trans_reserve::reloadFreeRooms()
{
    Transaction &t = db::sqlca();
    const auto rooms = reserve_lookups::freeRooms(t, m_typeShown);
    if (!rooms)
        msg::messageBox(kErrorTitle, t.failureReason(reserve_lookups::kFreeRoomsUnreadable), msg::Icon::StopSign);
    m_freeRooms = rooms.value_or(QList<basket::FreeRoom>());
    i_row = 0;
    dw::DataStore &list = dw_1->store();
    list.reset();
    for (const basket::FreeRoom &room : std::as_const(m_freeRooms)) {
        const int row = list.insertRow(0);
        list.setItem(row, QStringLiteral("room"), room.room);
        list.setItem(row, QStringLiteral("type"), room.type);
        list.setItem(row, QStringLiteral("bed"), room.beds);
        list.setItem(row, QStringLiteral("jjfs"), room.pricing);
    }
}

void w_trans_reserve::pickRoom(int row, bool byClick)
{
    if (byClick && row >= 1) {
        // The clicked row becomes current first; that row change is this pick.
        m_picking = true;
        dw_1->setRow(row);
        m_picking = false;
    }
    if (row < 1 || row > m_freeRooms.size()) {
        st_30->clear();
        em_cws->setText(QStringLiteral("0"));
        return;
    }
    const basket::FreeRoom &room = m_freeRooms.at(row - 1);
    rno = text::trimSpaces(room.room);
    rty = text::trimSpaces(room.type);
    cb_11->click();
    st_30->setText(rno);
    em_cws->setText(QString::number(reserve_lookups::freeBeds(db::sqlca(), room)));
    i_row = row;
}

void w_trans_reserve::pickBasketRow(int row, const QString &column)
{
    if (row < 1 || column.isEmpty() || row > dw_2->rowCount())
        return;
    tno = text::trimSpaces(dw_2->store().itemString(row, QStringLiteral("room")));
    tty = text::trimSpaces(dw_2->store().itemString(row, QStringLiteral("type")));
}

// --- the basket ----------------------------------------------------------------------------------

bool w_trans_reserve::holdsAnotherGuestsLines()
{
    if (!m_added.heldForAnother(guestNumber()))
        return false;
    msg::messageBox(kRefusalTitle, otherGuestsLinesText(m_added.guest()), msg::Icon::Exclamation);
    return true;
}

void w_trans_reserve::add()
{
    if (holdsAnotherGuestsLines())
        return;
    AddFields fields;
    fields.guest = st_22->text();
    fields.room = st_30->text();
    fields.standardPrice = st_21->text();
    fields.type = rty;
    fields.days = em_1->text();
    fields.amount = em_2->text();
    fields.discount = ddlb_2->currentText();
    fields.note = mle_2->toPlainText();
    fields.freeBeds = em_cws->text();
    const AddPlan plan = planAdd(fields);
    if (!plan.entry) {
        msg::messageBox(kRefusalTitle, plan.refusal);
        return;
    }
    // A room refused (another basket took it meanwhile, or it is gone) has been reported; the
    // list is read again so that it no longer offers it.
    if (!basket::addRoom(*plan.entry, nullptr, basket::Admission::Reservation)) {
        reloadFreeRooms();
        return;
    }
    m_added.add(plan.entry->guest, *plan.entry);
    refreshBasket();
    if (i_row > 0 && i_row <= m_freeRooms.size()) {
        dw_1->store().deleteRow(i_row);
        m_freeRooms.removeAt(i_row - 1);
    }
    i_row = 0;
}

void w_trans_reserve::cancelAll()
{
    removeAddedLines();
    st_21->setText(QStringLiteral("0"));
    st_30->clear();
    sle_10->setText(QStringLiteral("0"));
    em_1->setText(QStringLiteral("1"));
    em_2->setText(QStringLiteral("0"));
    mle_2->setPlainText(entry_fields::kNoteHint);
    ddlb_2->setCurrentIndex(0);
    ddlb_1->setCurrentIndex(ddlb_1->count() > 0 ? 0 : -1);
    changeType();
    // A list with no room to offer shows one empty row.
    if (dw_1->rowCount() == 0)
        dw_1->store().insertRow(0);
    refreshBasket();
}

void w_trans_reserve::removePicked()
{
    if (!tno.isEmpty() && m_added.contains(tno, tty)
        && basket::removeRoom(m_added.guest(), tno, tty, nullptr, basket::Admission::Reservation))
        m_added.forget(tno, tty);
    tno.clear();
    tty.clear();
    refreshBasket();
    changeType();
}

void w_trans_reserve::refreshBasket()
{
    QList<basket::Entry> shown;
    if (!m_added.isEmpty()) {
        Transaction &t = db::sqlca();
        if (const auto contents = basket::read(t, m_added.guest(), basket::Admission::Reservation))
            shown = m_added.keepPresent(contents->entries);
        else
            msg::messageBox(kErrorTitle, t.failureReason(kBasketUnreadable), msg::Icon::StopSign);
    }
    dw::DataStore &list = dw_2->store();
    list.reset();
    for (const basket::Entry &entry : std::as_const(shown)) {
        const int row = list.insertRow(0);
        list.setItem(row, QStringLiteral("room"), entry.room);
        list.setItem(row, QStringLiteral("type"), entry.type);
        list.setItem(row, QStringLiteral("yudate"), entry.days);
        list.setItem(row, QStringLiteral("jjfs"), entry.pricing);
        list.setItem(row, QStringLiteral("qws"), entry.beds);
        list.setItem(row, QStringLiteral("yuprice"), QVariant::fromValue(entry.price));
        list.setItem(row, QStringLiteral("zhe"), entry.discount);
        list.setItem(row, QStringLiteral("text"), entry.note);
        list.setItem(row, QStringLiteral("krbh"), entry.guest);
    }
}

// --- completing ----------------------------------------------------------------------------------

void w_trans_reserve::complete()
{
    if (guestNumber().isEmpty() || holdsAnotherGuestsLines())
        return;
    if (m_added.isEmpty() && !m_edition.tellsEmptyBasket)
        return;
    CompletionFields fields;
    fields.guest = st_22->text();
    fields.guestName = st_23->text();
    fields.booker = sle_1->text();
    fields.phone = sle_2->text();
    fields.arrival = dateOf(uo_1);
    fields.departure = dateOf(uo_2);
    const reservations::Completion completion = completionOf(m_edition.language, fields, m_added);
    if (!m_added.isEmpty() &&
        msg::messageBox(m_edition.questionTitle, reservations::confirmationText(completion), msg::Icon::Question,
                        msg::Buttons::YesNo, 1) != 1)
        return;
    const reservations::Outcome outcome = reservations::complete(completion);
    if (!outcome.text.isEmpty())
        msg::messageBox(outcome.title, outcome.text,
                        outcome.kind == reservations::Outcome::Kind::Done ? msg::Icon::Information
                                                                          : msg::Icon::Exclamation);
    if (outcome.kind != reservations::Outcome::Kind::Done)
        return;
    // The completion took the lines out of the basket with the reservations it wrote.
    m_added.clear();
    closeLater();
}

// --- reading the fields --------------------------------------------------------------------------

QString w_trans_reserve::guestNumber() const
{
    return text::trimSpaces(st_22->text());
}

QString w_trans_reserve::stayType() const
{
    return text::trimSpaces(st_26->text());
}
