#include "frontdesk/reservations/w_trans_restostay.h"

#include "frontdesk/boards/names.h"
#include "frontdesk/check_in/companion_rooms_data.h"
#include "frontdesk/check_in/entry_fields_data.h"
#include "frontdesk/check_in/guest_panel_data.h"
#include "frontdesk/check_in/names.h"
#include "frontdesk/reservations/names.h"
#include "frontdesk/reservations/reservation_lists.h"
#include "frontdesk/reservations/restostay_form.h"
#include "frontdesk/vouchers/names.h"
#include "hotel/door_locks.h"
#include "hotel/pending_windows.h"
#include "hotel/police_reports_data.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/colors.h"
#include "uikit/guest_panel_box.h"
#include "uikit/guest_tree.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/type_size.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>

namespace {

const QColor kBlue(0, 0, 255);
// White on the active title's blue.
constexpr long kDepositText = colors::kWhite;
constexpr long kDepositBack = colors::kActiveTitle;

const QString kGuestsCaption = QStringLiteral("预定客人列表");
const QString kRoomsCaption = QStringLiteral("预定房明细");

QLabel *blue(QLabel *label)
{
    ui::setTextColour(label, kBlue);
    return label;
}

// The window's places, in its units; a control inside a frame is placed from the frame's corner.
using units::Place;
constexpr Place kGuestsFrame{37, 0, 585, 1696};    // gb_1
constexpr Place kPanelFrame{658, 0, 2267, 480};    // gb_2
constexpr Place kRoomsFrame{658, 512, 2267, 960};  // gb_3


// The guest panel's captions and values in reading order, each as wide as the room up to the
// next one on its line (the last up to the frame's edge).
QList<QRect> panelPlaces()
{
    constexpr int kHeight = 64;
    constexpr int kRight = 2905;
    // The line's y, the caption's x, the value's x and where the next caption starts.
    struct Pair {
        int y, caption, value, next;
    };
    constexpr Pair kPairs[] = {
        {88, 727, 1001, 1495},      // 客人编号
        {88, 1495, 1646, 2190},     // 姓名
        {88, 2190, 2482, kRight},   // 证件类型
        {216, 727, 1001, 2117},     // 证件号码
        {216, 2117, 2446, kRight},  // 入住类型
        {344, 727, 1001, 1495},     // 付费方式
        {344, 1495, 1824, 2263},    // 签单部门
        {344, 2263, 2519, kRight},  // 签单人
    };
    QList<QRect> places;
    for (const Pair &p : kPairs) {
        places << units::rectInFrame(kPanelFrame, {p.caption, p.y, p.value - p.caption, kHeight})
               << units::rectInFrame(kPanelFrame, {p.value, p.y, p.next - p.value, kHeight});
    }
    return places;
}

} // namespace

w_trans_restostay::w_trans_restostay(QWidget *parent)
    : SheetWindow(QString::fromLatin1(names::w_trans_restostay), parent)
{
    setWindowTitle(QStringLiteral("预定处理"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(units::toPixelsX(2976), units::toPixelsY(2072));
    buildGuestColumn();
    buildGuestPanel();
    buildRoomList();
    buildFooter();
    layOut();
    connectControls();
}

// --- building --------------------------------------------------------------------------------------

void w_trans_restostay::buildGuestColumn()
{
    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    st_10 = ui::label(gb_1, "st_10", kGuestsCaption);
    sle_bh = ui::make<nvo_color_singlelineedit>(gb_1, "sle_bh");
    sle_bh->clear();  // the kit's design text "none" never shows
    tv_1 = ui::named(new GuestTree(gb_1), "tv_1");
}

void w_trans_restostay::buildGuestPanel()
{
    static const QHash<QString, QString> kCaptions = {
        {QStringLiteral("st_1"), QStringLiteral("客人编号")},  {QStringLiteral("st_2"), QStringLiteral("姓名")},
        {QStringLiteral("st_7"), QStringLiteral("证件类型")},  {QStringLiteral("st_6"), QStringLiteral("证件号码")},
        {QStringLiteral("st_4"), QStringLiteral("入住类型")},  {QStringLiteral("st_5"), QStringLiteral("付费方式")},
        {QStringLiteral("st_14"), QStringLiteral("签单部门")}, {QStringLiteral("st_3"), QStringLiteral("签单人")},
    };
    const ui::GuestPanelBox panel = ui::guestPanelBox(
        this, {.boxName = "gb_2",
               .caption = [](const QString &name) { return kCaptions.value(name); },
               .captionColour = std::nullopt,  // only the guest number's caption is blue
               .places = panelPlaces()});
    gb_2 = panel.box;
    blue(panel.caption(ui::GuestPanelBox::Number));
    st_22 = panel.value(ui::GuestPanelBox::Number);
    st_23 = panel.value(ui::GuestPanelBox::Name);
    st_24 = panel.value(ui::GuestPanelBox::DocumentType);
    st_25 = panel.value(ui::GuestPanelBox::DocumentNumber);
    st_26 = panel.value(ui::GuestPanelBox::StayType);
    st_27 = panel.value(ui::GuestPanelBox::PaymentKind);
    st_28 = panel.value(ui::GuestPanelBox::SignUnit);
    st_29 = panel.value(ui::GuestPanelBox::Signer);
}

void w_trans_restostay::buildRoomList()
{
    gb_3 = ui::make<QGroupBox>(this, "gb_3");
    st_11 = ui::label(gb_3, "st_11", kRoomsCaption);
    dw_1 = ui::make<dw::DataWindow>(gb_3, "dw_1");
    dw_1->setDataObject(reservations::d_kfydb());
    dw_1->setReadOnly(true);
}

void w_trans_restostay::buildFooter()
{
    st_16 = ui::label(this, "st_16", QStringLiteral("收取预付押金(共计)"));
    st_18 = ui::label(this, "st_18", QStringLiteral("￥"));
    QFont sign = st_18->font();
    sign.setPointSize(16);
    sign.setBold(true);
    st_18->setFont(sign);
    em_3 = ui::make<nvo_color_editmask>(this, "em_3");
    // Amounts are kept to the cent.
    em_3->setMask(nvo_color_editmask::MaskType::Numeric, QStringLiteral("########.00"));
    em_3->setSpin(true);
    em_3->setSpinIncrement(10);
    em_3->setSpinRange(0, std::nullopt);
    em_3->setText(QStringLiteral("0"));
    em_3->setTextColor(kDepositText);
    em_3->setBackColor(kDepositBack);
    ui::setTypeSize(em_3, 12, QFont::Bold);
    st_17 = ui::label(this, "st_17", QStringLiteral("元"));
    st_17->setFont(em_3->font());  // the unit in the amount's type

    cb_1 = ui::named(new QPushButton(QStringLiteral("取消预定"), this), "cb_1");
    const auto button = [this](const char *name, const QString &text) {
        return ui::named(new uo_commandbutton(text, this), name);
    };
    cb_5 = button("cb_5", QStringLiteral("全部转入住"));
    cb_3 = button("cb_3", QStringLiteral("单个转入住"));
    cb_6 = button("cb_6", QStringLiteral("关  闭(&Q)"));
    cb_6->setCancel(true);
    ui::setTypeSize({cb_5, cb_3, cb_6}, 9);  // the window's captions are 9 pt

    st_8 = blue(ui::label(this, "st_8", QStringLiteral("注：点击预定房明细下某条记录，再点击取消预定可取消对某个房间的预定")));
    st_12 = blue(ui::label(this, "st_12", QStringLiteral("输入预付押金，再点全部转入住可将预定房明细下的所有房转为入住")));
    st_9 = blue(ui::label(this, "st_9", QStringLiteral("先选中某个房间,再输入预付押金，再点单个转入住可将选中的房间转为入住")));
    ole_1 = ui::make<ole_skin>(this, "ole_1");
}

void w_trans_restostay::layOut()
{
    gb_1->setGeometry(units::rect(kGuestsFrame));
    st_10->setGeometry(units::rectInFrame(kGuestsFrame, {73, 32, 343, 60}));
    sle_bh->setGeometry(units::rectInFrame(kGuestsFrame, {73, 92, 512, 96}));
    tv_1->setGeometry(units::rectInFrame(kGuestsFrame, {73, 200, 512, 1464}));
    gb_2->setGeometry(units::rect(kPanelFrame));
    gb_3->setGeometry(units::rect(kRoomsFrame));
    st_11->setGeometry(units::rectInFrame(kRoomsFrame, {699, 560, 343, 64}));
    dw_1->setGeometry(units::rectInFrame(kRoomsFrame, {695, 632, 2194, 808}));
    st_16->setGeometry(units::rect({658, 1484, 590, 64}));
    st_18->setGeometry(units::rect({649, 1560, 110, 128}));
    em_3->setGeometry(units::rect({754, 1568, 512, 116}));
    st_17->setGeometry(units::rect({1266, 1572, 91, 108}));
    cb_1->setGeometry(units::rect({1449, 1572, 306, 96}));
    cb_5->place(1755, 1572, 306, 96);
    cb_3->place(2062, 1572, 306, 96);
    cb_6->place(2368, 1572, 306, 96);
    st_8->setGeometry(units::rect({37, 1728, 2281, 64}));
    st_12->setGeometry(units::rect({146, 1800, 2281, 80}));
    st_9->setGeometry(units::rect({146, 1872, 2103, 76}));
    ole_1->setGeometry(units::rect({2601, 1708, 146, 128}));

    setTabOrder(sle_bh, tv_1);
    setTabOrder(tv_1, dw_1);
    setTabOrder(dw_1, cb_1);
    setTabOrder(cb_1, cb_3);
    setTabOrder(cb_3, cb_5);
    setTabOrder(cb_5, cb_6);
    setTabOrder(cb_6, em_3);
}

void w_trans_restostay::connectControls()
{
    connect(sle_bh, &QLineEdit::returnPressed, this, [this] { loadGuest(sle_bh->text()); });
    tv_1->doubleClicked = [this] { loadFromTree(); };
    connect(dw_1, &dw::DataWindow::clicked, this, [this](int row, const QString &) {
        if (row < 1 || row > dw_1->rowCount())
            return;
        dw_1->setRow(row);
        chooseRow(row);
    });
    // The keyboard moves the highlight with the current row; only a click proposes its deposit.
    connect(dw_1, &dw::DataWindow::rowFocusChanged, this, &w_trans_restostay::highlight);
    connect(cb_1, &QPushButton::clicked, this, &w_trans_restostay::cancelReservation);
    connect(cb_3, &QPushButton::clicked, this, &w_trans_restostay::convertClicked);
    connect(cb_5, &QPushButton::clicked, this, &w_trans_restostay::convertAll);
    connect(cb_6, &QPushButton::clicked, this, &SheetWindow::closeLater);
}

// --- opening and closing ---------------------------------------------------------------------------

void w_trans_restostay::onOpen()
{
    skin_loading::loadWithFramedCaptions(this, ole_1, {{gb_1, st_10, kGuestsCaption}, {gb_3, st_11, kRoomsCaption}});
    m_onDuty = session::onDuty();
    em_3->setEnabled(m_onDuty);
    em_3->setText(QStringLiteral("0"));
    QMetaObject::invokeMethod(this, &w_trans_restostay::fillTree, Qt::QueuedConnection);
    centre();
}

void w_trans_restostay::onClose()
{
    // The boards refresh themselves: the status board first, then the information board.
    for (const char *board : {names::w_search_room_info, names::w_room_info})
        windows::raiseClicked(QString::fromLatin1(board), QStringLiteral("cb_3"));
}

// --- the guest tree and loading a guest ------------------------------------------------------------

void w_trans_restostay::fillTree()
{
    for (const restostay_form::ReservedGuest &guest : restostay_form::readReservedGuests(db::sqlca()))
        tv_1->addStay(guest.name, guest.number, guest.male);
}

void w_trans_restostay::loadFromTree()
{
    const QTreeWidgetItem *item = tv_1->selectedStay();
    if (!item)
        return;
    const QString guest = text::trimSpaces(GuestTree::guestOf(item));
    sle_bh->setText(guest);
    loadGuest(guest);
}

void w_trans_restostay::loadGuest(const QString &number)
{
    const reserve_lookups::GuestPanel panel = restostay_form::readGuestPanel(db::sqlca(), number);
    // Every load shows what it found and nothing of the guest before.
    for (QLabel *value : {st_22, st_23, st_24, st_25, st_26, st_27, st_28, st_29})
        value->clear();
    st_22->setText(panel.number);
    st_23->setText(panel.name);
    const guest_panel::GuestAccount &account = panel.account;
    st_24->setText(account.documentType);
    st_25->setText(account.documentNumber);
    st_26->setText(account.stayType);
    st_27->setText(guest_panel::paymentText(account.payment));
    if (guest_panel::showsSignBill(account.payment)) {
        st_28->setText(account.signUnit);
        st_29->setText(account.signer);
    }
    // An empty number keeps the list and the deposit of the guest before.
    if (!panel.number.isEmpty())
        showRooms(panel.number);
}

void w_trans_restostay::showRooms(const QString &guest)
{
    dw_1->selectRow(0, false);
    if (dw_1->retrieve({guest}) < 0)
        dw_1->store().reset();
    QList<Money> amounts;
    for (int row = 1; row <= dw_1->rowCount(); ++row)
        amounts << Money::fromVariant(dw_1->store().item(row, QStringLiteral("fj")));
    em_3->setText(restostay_form::proposedDeposit(amounts, m_onDuty));
}

void w_trans_restostay::highlight(int row)
{
    if (row < 1 || row > dw_1->rowCount())
        return;
    dw_1->selectRow(0, false);
    dw_1->selectRow(row, true);
}

void w_trans_restostay::chooseRow(int row)
{
    if (row < 1 || row > dw_1->rowCount())
        return;
    highlight(row);
    em_3->setText(entry_fields::depositText(Money::fromVariant(dw_1->store().item(row, QStringLiteral("fj"))), m_onDuty));
}

// --- cancelling ------------------------------------------------------------------------------------

void w_trans_restostay::cancelReservation()
{
    const int row = dw_1->getRow();
    if (dw_1->rowCount() == 0 || row < 1)
        return;
    const QString guest = rowText(row, QStringLiteral("krbh"));
    const QString room = rowText(row, QStringLiteral("fjh"));
    const qint64 id = dw_1->store().item(row, QStringLiteral("u_id")).toLongLong();
    if (msg::messageBox(restostay_form::kQuestionTitle, reservations::cancelQuestion(guest, room), msg::Icon::Question,
                        msg::Buttons::YesNo, 1) != 1)
        return;
    const reservations::Outcome outcome = reservations::cancel(guest, id);
    if (outcome.kind != reservations::Outcome::Kind::Done && !outcome.text.isEmpty())
        msg::messageBox(outcome.title, outcome.text);
    // Whatever happened, the window shows the reservations as they now stand.
    showRooms(guest);
    tv_1->clear();
    sle_bh->clear();
    QMetaObject::invokeMethod(this, &w_trans_restostay::fillTree, Qt::QueuedConnection);
}

// --- converting ------------------------------------------------------------------------------------

void w_trans_restostay::convertClicked()
{
    const QString guest = guestNumber();
    if (guest.isEmpty())
        return;
    if (dw_1->rowCount() == 0) {
        msg::messageBox(restostay_form::kNoRoomsTitle, restostay_form::kNoRooms);
        return;
    }
    const int row = dw_1->getRow();
    const QString room = row >= 1 ? rowText(row, QStringLiteral("fjh")) : QString();
    if (room.isEmpty())
        return;
    const std::optional<Money> deposit = depositTaken();
    if (!deposit)
        return;
    const QDateTime clicked = f_getdate();  // the stay begins at the click, not at the answer
    if (msg::messageBox(restostay_form::kQuestionTitle,
                        restostay_form::conversionQuestion(rowText(row, QStringLiteral("krbh")), room),
                        msg::Icon::Question, msg::Buttons::YesNo, 1) != 1)
        return;
    reservations::Conversion conversion;
    conversion.guest = guest;
    conversion.guestName = text::trimSpaces(st_23->text());
    conversion.reservation = dw_1->store().item(row, QStringLiteral("u_id")).toLongLong();
    conversion.deposit = *deposit;
    conversion.at = clicked;
    convert(conversion);
}

void w_trans_restostay::convertAll()
{
    const QString guest = guestNumber();
    if (guest.isEmpty())
        return;
    if (dw_1->rowCount() == 0) {
        msg::messageBox(restostay_form::kNoRoomsTitle, restostay_form::kNoRooms);
        return;
    }
    const std::optional<Money> deposit = depositTaken();
    if (!deposit)
        return;
    reservations::Conversion conversion;
    conversion.guest = guest;
    conversion.guestName = text::trimSpaces(st_23->text());
    conversion.deposit = *deposit;
    convert(conversion);
}

void w_trans_restostay::convert(const reservations::Conversion &conversion)
{
    const reservations::ConversionOutcome result = reservations::convert(conversion);
    if (result.outcome.kind == reservations::Outcome::Kind::Done && result.converted) {
        afterConversion(result.outcome, *result.converted);
        return;
    }
    // Nothing was converted: the window stays as it was for another try.
    if (!result.outcome.text.isEmpty())
        msg::messageBox(result.outcome.title, result.outcome.text);
}

void w_trans_restostay::afterConversion(const reservations::Outcome &outcome, const reservations::Converted &done)
{
    door_locks::tellRoomsLeft(door_locks::writeCheckInCards(done.guest, done.rooms), door_locks::CardStep::Write);
    if (police_reports::enabled())
        reportToPolice(done.guest);
    if (msg::messageBox(outcome.title, outcome.text, msg::Icon::Question, msg::Buttons::YesNo, 1) == 1)
        windows::openByNameWithParm(QString::fromLatin1(names::w_list_dwprint),
                                    QVariant::fromValue(restostay_form::voucherParm(done)));
    closeLater();
}

void w_trans_restostay::reportToPolice(const QString &guest)
{
    // The party's rooms are recorded as at a check-in; with several rooms the operator places
    // each person in the companion room dialog.
    const std::optional<QString> room = companion_rooms::roomForReport(
        guest, [](const QString &party) { windows::openByNameWithParm(QString::fromLatin1(names::w_xzxfjh), party); });
    if (!room)
        return;
    const police_reports::Written written = police_reports::reportCheckIn(db::sqlca(), guest, *room);
    if (!written.ok())
        msg::messageBox(restostay_form::kPoliceTitle, written.failureText(), msg::Icon::Exclamation);
}

// --- reading the fields ----------------------------------------------------------------------------

QString w_trans_restostay::guestNumber() const
{
    return text::trimSpaces(st_22->text());
}

QString w_trans_restostay::rowText(int row, const QString &column) const
{
    return text::trimSpaces(dw_1->store().itemString(row, column));
}

std::optional<Money> w_trans_restostay::depositTaken()
{
    // Anybody but the operator on duty takes none, whatever the field shows.
    if (!m_onDuty)
        return Money();
    const std::optional<Money> deposit = restostay_form::depositOf(em_3->text());
    if (!deposit)
        msg::messageBox(restostay_form::kBadDepositTitle, restostay_form::kBadDeposit);
    return deposit;
}
