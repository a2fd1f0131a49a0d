/*
 * Runs the window in which rooms are reserved for one guest: a room picked in dw_1 is priced,
 * added to the shared basket and finally written as a reservation together with the others. The
 * fields on screen are the working state, since prices, days and amounts are read back from the
 * labels and edits. m_added remembers the lines this window put into the basket, and m_freeRooms
 * mirrors dw_1 row for row. Much of the control flow goes through clicks on the hidden buttons
 * cb_8 to cb_11, whose handlers run before click() returns, so the order of those calls matters.
 * Lines not completed are taken out of the basket again when the window closes or the guest
 * changes.
 */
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
#include "uikit/type_size.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"
#include "uikit/w_renskin.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

using namespace reserve_form;

namespace {

const QColor kCaptionColour(0, 0, 255);
const QColor kGuestNumberColour(255, 0, 0);
const QColor kCurrentRow(160, 200, 240);
const QString kErrorTitle = QStringLiteral("错误");
const QString kBasketUnreadable = QStringLiteral("预定房间读取出错!");

// The pickers are opened with the PC's date and time; the time of day is dropped here, so only the
// day goes into a reservation.
QDate dateOf(uo_comctl_datetime *picker)
{
    return picker->of_getobject().of_getdatetime().date();
}

// The window's places, in its units; a control inside a frame is placed from the frame's corner.
using units::Place;
constexpr Place kGuestFrame{37, 32, 3365, 320};   // gb_1
constexpr Place kEntryFrame{32, 352, 2235, 1172};  // gb_2


// The guest panel's captions and values in reading order.
QList<QRect> guestPlaces()
{
    // Caption and value take turns, eight pairs in all, and the order has to match the one in
    // which the panel box builds its labels. Figures are written from the window's corner: the
    // first, 110 by 128, lies 73 by 96 inside the frame at 37, 32.
    constexpr Place kPlaces[] = {
        {110, 128, 293, 64},  {407, 128, 434, 72},   // 客人编号
        {914, 128, 183, 64},  {1061, 128, 571, 64},  // 姓名
        {1646, 128, 384, 64}, {2021, 128, 329, 64},  // 证件类型
        {2359, 128, 347, 64}, {2702, 128, 654, 64},  // 证件号码
        {110, 224, 293, 64},  {402, 224, 439, 64},   // 入住类型
        {914, 224, 334, 64},  {1262, 224, 366, 64},  // 付费方式
        {1646, 224, 439, 64}, {2085, 224, 443, 64},  // 签单部门
        {2533, 224, 315, 64}, {2862, 224, 503, 64},  // 签单人
    };
    return units::rectsInFrame(kGuestFrame, kPlaces);
}

} // namespace

// The controls must exist before layOut measures and places them. The signals are connected last,
// so that no value set while building reaches a handler.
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
    // Of the captions only those of the signing unit and the signer are kept as members, because
    // loadGuest shows and hides them with the kind of payment. layOut finds the rest by their
    // object names.
    const ui::GuestPanelBox panel = ui::guestPanelBox(
        this, {.boxName = "gb_1",
               .caption = [this](const QString &name) { return m_edition.caption(name); },
               .captionColour = kCaptionColour,
               .places = guestPlaces()});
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
    // The name serves twice, as the object name of the label and as the key of its text in the
    // edition.
    const auto caption = [this](const char *name) {
        QLabel *label = ui::label(gb_2, name, m_edition.caption(QLatin1String(name)));
        ui::setTextColour(label, kCaptionColour);
        return label;
    };
    // Builds a bold numeric field with spin buttons. A bound passed as nullopt leaves that side of
    // the range open, as em_2 does at the top.
    const auto mask = [this](const char *name, const QString &pattern, std::optional<double> low,
                             std::optional<double> high) {
        auto *field = ui::make<nvo_color_editmask>(gb_2, name);
        field->setMask(nvo_color_editmask::MaskType::Numeric, pattern);
        field->setSpin(true);
        field->setSpinRange(low, high);
        QFont bold = field->font();
        bold.setBold(true);
        field->setFont(bold);
        return field;
    };

    st_8 = caption("st_8");
    ddlb_1 = ui::make<nvo_color_dropdownlist>(gb_2, "ddlb_1");
    st_9 = caption("st_9");
    // Holds the price per day as text. changeType and priceRoom write it; computeAmount and add
    // read it back, so whatever is put here must remain a readable amount.
    st_21 = ui::make<QLabel>(gb_2, "st_21");
    st_15 = caption("st_15");
    st_30 = ui::make<QLabel>(gb_2, "st_30");
    QFont bold = st_30->font();
    bold.setBold(true);
    st_30->setFont(bold);
    st_19 = caption("st_19");
    em_cws = mask("em_cws", QStringLiteral("####"), kMinDays, kMaxDays);
    em_cws->setText(QStringLiteral("1"));
    // The free beds are only shown here: pickRoom writes them and add passes them on to planAdd.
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
    // changeType and cancelAll go back to index 0, so the first item has to be the one that suits
    // a fresh choice.
    ddlb_2->addItems(discountItems());

    st_17 = caption("st_17");
    sle_1 = ui::make<QLineEdit>(gb_2, "sle_1");
    sle_1->setMaxLength(26);  // u_kfydb.ydr
    st_18 = caption("st_18");
    sle_2 = ui::make<QLineEdit>(gb_2, "sle_2");
    sle_2->setMaxLength(26);  // u_kfydb.lxdh

    st_12 = caption("st_12");
    sle_10 = ui::make<nvo_color_singlelineedit>(gb_2, "sle_10");
    // Shows the computed amount and cannot be typed into. em_2 starts as a copy of it and may be
    // changed by hand; it is em_2 that add takes.
    sle_10->setDisplayOnly(true);
    sle_10->setFrame(false);
    sle_10->setFocusPolicy(Qt::NoFocus);
    st_13 = caption("st_13");
    // The reserved amount keeps its cents.
    em_2 = mask("em_2", QStringLiteral("#########.00"), 0, std::nullopt);
    em_2->setSpinIncrement(5);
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

    dw_1 = ui::make<uo_dwsort>(this, "dw_1");
    dw_1->setDataObject(basket::freeRoomList(m_edition.freeRoomObject, [this](const QString &column) {
        return m_edition.heading(m_edition.freeRoomHeadings, column);
    }));
    dw_1->setReadOnly(true);
    dw_1->setCurrentRowColour(kCurrentRow);
    // Rows must stay in the order of m_freeRooms, because pickRoom and add find the room by row
    // number. Sorting the list alone would price and reserve a different room from the one
    // clicked.
    dw_1->setSortOnClick(false);

    mle_2 = ui::make<QPlainTextEdit>(this, "mle_2");
    mle_2->setPlainText(m_edition.caption(QStringLiteral("mle_2")));
    // Lets eventFilter put the hint back when the note is left blank.
    mle_2->installEventFilter(this);
    ui::selectOnEntry(mle_2);  // typing replaces the note's hint

    mle_4 = ui::make<QPlainTextEdit>(this, "mle_4");
    mle_4->setPlainText(m_edition.caption(QStringLiteral("mle_4")));
    mle_4->setReadOnly(true);
    mle_4->setFrameShape(QFrame::NoFrame);
    mle_4->setFocusPolicy(Qt::NoFocus);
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
    // These four are never pressed by the user: each stands for a step of the window that other
    // handlers start with click(). They have to stay enabled, since click() does nothing on a
    // disabled button; being hidden does not matter.
    cb_8 = ui::hiddenButton(this, "cb_8", m_edition.caption(QStringLiteral("cb_8")));
    cb_9 = ui::hiddenButton(this, "cb_9", m_edition.caption(QStringLiteral("cb_9")));
    cb_10 = ui::hiddenButton(this, "cb_10", m_edition.caption(QStringLiteral("cb_10")));
    cb_11 = ui::hiddenButton(this, "cb_11", m_edition.caption(QStringLiteral("cb_11")));
    ole_1 = ui::make<ole_skin>(this, "ole_1");
}

void w_trans_reserve::layOut()
{
    // First everything gets its designed place, then the type size is set, and only then are the
    // texts measured and the places widened. Measuring earlier would use the wrong font.
    setFixedSize(units::toPixelsX(3456), units::toPixelsY(1788));
    gb_1->setGeometry(units::rect(kGuestFrame));
    cb_7->place(2962, 16, 411, 96);
    ole_1->setGeometry(units::rect({1152, 8, 146, 128}));

    gb_2->setGeometry(units::rect(kEntryFrame));
    // Takes places measured from the window's corner and turns them into places inside gb_2, the
    // parent of these controls.
    const auto entry = [](QWidget *control, const Place &p) { control->setGeometry(units::rectInFrame(kEntryFrame, p)); };
    entry(st_8, {69, 428, 261, 60});
    // A drop-down list stands as high as the fields of its line; its list drops below.
    entry(ddlb_1, {329, 428, 352, 96});
    entry(st_9, {677, 428, 370, 64});
    entry(st_21, {1047, 428, 210, 80});
    entry(st_15, {1221, 428, 242, 60});
    entry(st_30, {1477, 428, 256, 80});
    entry(st_19, {1737, 428, 302, 64});
    entry(em_cws, {2057, 428, 183, 96});
    entry(st_20, {69, 548, 306, 64});
    entry(uo_1, {361, 548, 439, 96});
    entry(st_16, {809, 548, 101, 60});
    entry(uo_2, {882, 548, 439, 96});
    entry(st_10, {1376, 548, 142, 64});
    entry(em_1, {1518, 548, 219, 96});
    entry(st_11, {1742, 548, 233, 64});
    entry(ddlb_2, {1979, 548, 261, 96});
    entry(st_17, {69, 672, 197, 60});
    entry(sle_1, {329, 672, 750, 96});
    entry(st_18, {1216, 672, 274, 60});
    entry(sle_2, {1513, 672, 709, 96});
    entry(st_12, {69, 792, 416, 64});
    entry(sle_10, {485, 796, 439, 96});
    entry(st_13, {946, 792, 334, 64});
    entry(em_2, {1303, 792, 393, 88});
    entry(cb_1, {1710, 792, 251, 96});
    entry(cb_2, {1966, 792, 251, 96});
    entry(dw_2, {64, 916, 2158, 572});
    st_21->raise();  // drawn over its neighbours

    dw_1->setGeometry(units::rect({2304, 384, 1097, 528}));
    mle_2->setGeometry(units::rect({2304, 932, 1097, 556}));
    mle_4->setGeometry(units::rect({32, 1592, 1129, 60}));
    cb_3->place(1289, 1572, 329, 96);
    cb_5->place(1787, 1572, 402, 96);
    cb_6->place(2286, 1572, 329, 96);
    cb_8->setGeometry(units::rect({2702, 1532, 155, 96}));
    cb_9->setGeometry(units::rect({32, 352, 251, 72}));
    cb_10->setGeometry(units::rect({439, 352, 169, 68}));
    cb_11->setGeometry(units::rect({1445, 12, 133, 84}));

    // A size of 0 leaves the fonts as they were built.
    if (const int points = m_edition.kitTypeSize) {
        ui::setTypeSize({cb_1, cb_2, cb_3, cb_5, cb_6}, points);
        ui::setTypeSize({cb_7, em_cws, em_1, em_2}, points, QFont::Bold);
    }
    // Captions wider than their places on this machine's fonts, then the dates.
    QList<QWidget *> guestCaptions;
    for (const char *name : {"st_1", "st_2", "st_7", "st_6", "st_4", "st_5", "st_14", "st_3"})
        guestCaptions << gb_1->findChild<QLabel *>(QLatin1String(name));
    // The width has to be noted before grow widens the frame, since widenBeside needs both the old
    // and the new one.
    const int guestWidth = gb_1->width();
    text_room::grow(gb_1, text_room::textNeeds(guestCaptions));
    widenBeside(gb_1, guestWidth);
    // The entry frame's growths reach the window at once, with the room types' (fillTypes).
    m_entryWidth = gb_2->width();
    text_room::grow(gb_2, text_room::textNeeds({st_8, st_9, st_15, st_19, st_20, st_16, st_10, st_11, st_17, st_18, st_12,
                                     st_13, cb_1, cb_2})
                              + QList<text_room::Need>{{ddlb_2, text_room::itemsWidth(ddlb_2)}});
    text_room::growDates(gb_2, {uo_1, uo_2});
    text_room::grow(this, text_room::textNeeds({cb_7, cb_3, cb_5, cb_6}));
    mle_4->resize(mle_4->width(), std::max(mle_4->height(), text_room::linesHeight(mle_4)));  // grows downwards

    // The keyboard order of the design; the English design leaves the room list to the mouse.
    ui::setTabOrder({dw_1, ddlb_1, em_1, ddlb_2, uo_2, em_2, em_cws, sle_1, cb_1, sle_2, cb_2, mle_2, dw_2, uo_1, cb_3,
                     cb_5, cb_6});
    if (!m_edition.roomListTabStop)
        dw_1->grid()->setFocusPolicy(Qt::ClickFocus);
}

// Passes a frame's inner growth on to the window. A frame placed at 500 pixels that grew to 560 is
// first set back to 500 and then grown to 560 through the window's own layout, so that the
// controls beside it make room as well. Without the step back the window would see nothing to
// grow.
void w_trans_reserve::widenBeside(QGroupBox *frame, int placedWidth)
{
    const int width = frame->width();
    if (width <= placedWidth)
        return;
    // Grown from the width the window placed it at, as its own neighbours are.
    frame->resize(placedWidth, frame->height());
    text_room::grow(this, {{frame, width}});
}

void w_trans_reserve::connectControls()
{
    connect(cb_1, &QPushButton::clicked, this, &w_trans_reserve::add);
    connect(cb_2, &QPushButton::clicked, this, &w_trans_reserve::cancelAll);
    connect(cb_3, &QPushButton::clicked, this, &w_trans_reserve::removePicked);
    connect(cb_5, &QPushButton::clicked, this, &w_trans_reserve::complete);
    // Closing goes through onClose, which takes the uncompleted lines out of the basket.
    connect(cb_6, &QPushButton::clicked, this, &SheetWindow::closeLater);
    connect(cb_7, &QPushButton::clicked, this, &w_trans_reserve::chooseGuest);
    connect(cb_8, &QPushButton::clicked, this, &w_trans_reserve::fillTypes);
    connect(cb_9, &QPushButton::clicked, this, &w_trans_reserve::loadGuest);
    connect(cb_10, &QPushButton::clicked, this, &w_trans_reserve::computeAmount);
    connect(cb_11, &QPushButton::clicked, this, &w_trans_reserve::priceRoom);

    // QComboBox::activated comes from the user's choice alone, not from setCurrentIndex. Code that
    // sets an index therefore has to start the follow-up itself, as cancelAll does with
    // changeType.
    connect(ddlb_1, &QComboBox::activated, this, &w_trans_reserve::changeType);
    connect(ddlb_2, &QComboBox::activated, cb_10, &QPushButton::click);
    // A blank number of days is made 1 before the amount is computed from it.
    connect(em_1, &nvo_color_editmask::modified, this, [this] {
        em_1->setText(entry_fields::blankAsOne(em_1->text()));
        cb_10->click();
    });
    connect(em_1, &nvo_color_editmask::losefocus, this, [this] { em_1->setText(entry_fields::blankAsOne(em_1->text())); });
    connect(em_2, &nvo_color_editmask::losefocus, this, [this] { em_2->setText(entry_fields::blankAsOne(em_2->text())); });

    // A click outside the columns is passed as row 0, which makes pickRoom clear the room shown.
    connect(dw_1, &dw::DataWindow::clicked, this,
            [this](int row, const QString &column) { pickRoom(column.isEmpty() ? 0 : row, true); });
    // Covers a row change by keyboard. While pickRoom itself moves the row, m_picking holds this
    // back, otherwise one click would price the room twice.
    connect(dw_1, &dw::DataWindow::rowFocusChanged, this, [this](int row) {
        if (!m_picking)
            pickRoom(row, false);
    });
    connect(dw_2, &dw::DataWindow::clicked, this, &w_trans_reserve::pickBasketRow);
}

bool w_trans_reserve::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only watched: it still goes on to the base class, so the edit handles its loss
    // of focus as usual.
    if (watched == mle_2 && event->type() == QEvent::FocusOut && text::trimSpaces(mle_2->toPlainText()).isEmpty())
        mle_2->setPlainText(entry_fields::kNoteHint);
    return SheetWindow::eventFilter(watched, event);
}

// --- opening and closing -------------------------------------------------------------------------

void w_trans_reserve::onOpen()
{
    skin_loading::loadWithFramedCaptions(this, ole_1, {{gb_1, nullptr, m_edition.guestBoxCaption}});
    // The names are looked up as object names and the result is used at once, so the edition may
    // list only controls built above.
    for (const QString &name : m_edition.hiddenAtOpen)
        findChild<QWidget *>(name)->hide();
    const QDateTime today = pcNow();
    uo_1->of_setdatetime(today);
    uo_2->of_setdatetime(today);
    // Starts the whole filling: fillTypes loads the room types, clicks cb_2 to reset the entry
    // fields, then cb_9 to load the guest handed over.
    cb_8->click();
    centre();
}

void w_trans_reserve::onClose()
{
    // After a completed reservation m_added is already empty and nothing is removed; in every
    // other case the rooms held for this window are given back before the boards refresh.
    removeAddedLines();
    for (const QString &board : m_edition.boards)
        windows::raiseClicked(board, QStringLiteral("cb_3"));  // the board refreshes itself
    handover::handToRegistration(QString(), QString());
}

// Takes out all the lines this window added in one Operation. m_added is emptied only once the
// commit has succeeded: if the second of three removals fails, it still lists all three and a
// later call tries them again. True also means there was nothing to remove.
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
    // The old items go first, so a second filling does not list the types twice. After a failed
    // read the names that did arrive are still offered, and the message follows.
    ddlb_1->clear();
    const reserve_lookups::RoomTypes types = reserve_lookups::roomTypes(db::sqlca());
    ddlb_1->addItems(entry_fields::typeItems(types.names));
    text_room::grow(gb_2, {{ddlb_1, text_room::itemsWidth(ddlb_1)}});
    // On the first filling m_entryWidth is the width from before layOut's own growth, so both
    // growths are passed on together. Afterwards it holds the current width, and a later filling
    // passes on only what is new.
    widenBeside(gb_2, m_entryWidth);
    m_entryWidth = gb_2->width();
    if (!types.complete)
        msg::messageBox(reserve_lookups::kTypesUnreadableTitle, reserve_lookups::kTypesUnreadable);
    // The reset must come before the guest is loaded: loadGuest prices and lists the rooms for his
    // stay type, and it clears the guest fields that cancelAll still reads.
    cb_2->click();
    cb_9->click();
}

void w_trans_reserve::loadGuest()
{
    // Everything about the guest shown before is wiped first, so that with no guest handed over
    // guestNumber() is empty and nothing of him remains on screen.
    for (QLabel *value : {st_22, st_23, st_24, st_25, st_26, st_27, st_28, st_29}) {
        value->hide();
        value->clear();
    }
    for (QLabel *caption : {st_14, st_3})
        caption->hide();
    // Choosing a type, adding and completing stay locked until a guest is shown; the early return
    // below leaves them so.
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
    // Runs before the check for a guest, so that the basket list is brought up to date even when
    // none is shown.
    refreshBasket();
    if (!guest.shown())
        return;

    // st_28 and st_29 are left out, since they appear only for a payment kind that is signed for.
    for (QLabel *value : {st_22, st_23, st_24, st_25, st_26, st_27})
        value->show();
    st_22->setText(guest.number);
    st_23->setText(guest.name);
    const guest_panel::GuestAccount &account = guest.account;
    st_24->setText(account.documentType);
    st_25->setText(account.documentNumber);
    st_26->setText(account.stayType);
    // The caption of the price field follows the stay type and falls back to the edition's own
    // text when no name is found for it.
    st_9->setText(guest_panel::priceName(t, account.stayType).value_or(m_edition.caption(QStringLiteral("st_9"))));
    st_27->setText(guest_panel::paymentText(account.payment));
    if (guest_panel::showsSignBill(account.payment)) {
        for (QLabel *label : {st_28, st_29, st_14, st_3})
            label->show();
        st_28->setText(account.signUnit);
        st_29->setText(account.signer);
    }

    ddlb_1->setEnabled(true);
    // Has to follow the filling of st_26, from which stayType() takes the stay type for the price.
    changeType();
    cb_1->setEnabled(true);
    cb_5->setEnabled(true);
    dw_1->show();
}

// Works out the amount from the price, days and discount as they stand on screen. It overwrites
// em_2 as well, so an amount typed by hand is lost as soon as the days, the discount, the type or
// the room changes.
void w_trans_reserve::computeAmount()
{
    const QString amount = amountText(amountOf(AmountFields{st_21->text(), em_1->text(), ddlb_2->currentText()}));
    sle_10->setText(amount);
    em_2->setText(amount);
}

void w_trans_reserve::priceRoom()
{
    // pickRoom writes the new room number only after this step, so the label never shows the old
    // room beside a new price.
    st_30->clear();
    const QString type = text::trimSpaces(rty);
    // Without a definite type there is no price to look up: the price becomes 0 and the amount is
    // recomputed from it.
    if (type.isEmpty() || type == entry_fields::kAnyType) {
        st_21->setText(QStringLiteral("0"));
        cb_10->click();
        return;
    }
    // Priced by the type of the picked room, not by the type chosen in ddlb_1, which may stand for
    // all types. The day matters for a contract guest's agreed price.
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
    // A new type starts afresh with one day, the first discount and no room, so nothing of the
    // earlier choice enters the amount.
    em_1->setText(QStringLiteral("1"));
    ddlb_2->setCurrentIndex(0);
    st_30->clear();
    // Stays without a value when the choice names no single type; reloadFreeRooms then lists the
    // rooms of all types.
    m_typeShown = entry_fields::typeCondition(ddlb_1->currentText());
    st_21->setText(QStringLiteral("0"));
    if (!m_typeShown)
        sle_10->setText(QStringLiteral("0"));
    else
        st_21->setText(amountText(reserve_lookups::typePrice(db::sqlca(), *m_typeShown, stayType())));
    // The amount is computed from st_21, so the price has to be in place by now.
    cb_10->click();
    reloadFreeRooms();
}

void w_trans_reserve::reloadFreeRooms()
{
    Transaction &t = db::sqlca();
    const auto rooms = reserve_lookups::freeRooms(t, m_typeShown);
    if (!rooms)
        msg::messageBox(kErrorTitle, t.failureReason(reserve_lookups::kFreeRoomsUnreadable), msg::Icon::StopSign);
    // A failed read leaves an empty list rather than the rooms of the type shown before.
    m_freeRooms = rooms.value_or(QList<basket::FreeRoom>());
    // The remembered row belongs to the old list; kept, it would make add delete an unrelated room
    // from the new one.
    i_row = 0;
    dw::DataStore &list = dw_1->store();
    list.reset();
    // Filled in the order of m_freeRooms, so that row n of the list is element n - 1 there.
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
    // Also catches the blank row that cancelAll puts into an empty list: row 1 is then above a
    // size of 0, so no room is looked up for it.
    if (row < 1 || row > m_freeRooms.size()) {
        st_30->clear();
        em_cws->setText(QStringLiteral("0"));
        return;
    }
    const basket::FreeRoom &room = m_freeRooms.at(row - 1);
    // rty has to be set before cb_11 is clicked, because priceRoom prices the type it finds there.
    rno = text::trimSpaces(room.room);
    rty = text::trimSpaces(room.type);
    cb_11->click();
    // Comes after the pricing, which clears this label.
    st_30->setText(rno);
    em_cws->setText(QString::number(reserve_lookups::freeBeds(db::sqlca(), room)));
    // Kept for add, which takes this row off the list once the room is in the basket.
    i_row = row;
}

void w_trans_reserve::pickBasketRow(int row, const QString &column)
{
    // A click beside the rows or columns changes nothing, so the line picked before stays picked
    // for removePicked.
    if (row < 1 || column.isEmpty() || row > dw_2->rowCount())
        return;
    tno = text::trimSpaces(dw_2->store().itemString(row, QStringLiteral("room")));
    tty = text::trimSpaces(dw_2->store().itemString(row, QStringLiteral("type")));
}

// --- the basket ----------------------------------------------------------------------------------

bool w_trans_reserve::holdsAnotherGuestsLines()
{
    // Arises when loadGuest could not take out the lines of the guest shown before. add and
    // complete both ask here first, so that one guest's rooms are never mixed with or booked for
    // another's.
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
    // The type comes from the picked room, since ddlb_1 may stand for all types.
    fields.type = rty;
    fields.days = em_1->text();
    fields.amount = em_2->text();
    fields.discount = ddlb_2->currentText();
    fields.note = mle_2->toPlainText();
    fields.freeBeds = em_cws->text();
    const AddPlan plan = planAdd(fields);
    // planAdd checks the fields and gives either an entry or the reason for a refusal; nothing has
    // been written to the basket at this point.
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
    // Recorded only after the basket has accepted the room, so that m_added never lists a room
    // another window holds.
    m_added.add(plan.entry->guest, *plan.entry);
    refreshBasket();
    // The row leaves the list and m_freeRooms together to keep them in step: for row 3 that is
    // element 2. Nothing needs to be read again.
    if (i_row > 0 && i_row <= m_freeRooms.size()) {
        dw_1->store().deleteRow(i_row);
        m_freeRooms.removeAt(i_row - 1);
    }
    // Without this a further add would take whichever room has moved up into that row off the
    // list.
    i_row = 0;
}

void w_trans_reserve::cancelAll()
{
    // Comes first, so that the rooms given back are free again when changeType reads the list.
    removeAddedLines();
    st_21->setText(QStringLiteral("0"));
    st_30->clear();
    sle_10->setText(QStringLiteral("0"));
    em_1->setText(QStringLiteral("1"));
    em_2->setText(QStringLiteral("0"));
    mle_2->setPlainText(entry_fields::kNoteHint);
    ddlb_2->setCurrentIndex(0);
    // An index of -1 means no choice, for a list that has no items. Setting it raises no activated
    // signal, hence the call of changeType after it.
    ddlb_1->setCurrentIndex(ddlb_1->count() > 0 ? 0 : -1);
    changeType();
    // A list with no room to offer shows one empty row.
    if (dw_1->rowCount() == 0)
        dw_1->store().insertRow(0);
    refreshBasket();
}

void w_trans_reserve::removePicked()
{
    // Only a line this window added can be removed, and always under the guest it was added for,
    // who need not be the one on screen. m_added forgets it only if the basket let it go.
    if (!tno.isEmpty() && m_added.contains(tno, tty)
        && basket::removeRoom(m_added.guest(), tno, tty, nullptr, basket::Admission::Reservation))
        m_added.forget(tno, tty);
    // The pick is dropped even when the removal failed, so a second press does nothing until a
    // line is clicked again.
    tno.clear();
    tty.clear();
    refreshBasket();
    // Reads the free rooms again, which brings the removed room back into the list. It also resets
    // the days, the discount and the amount.
    changeType();
}

void w_trans_reserve::refreshBasket()
{
    QList<basket::Entry> shown;
    // With nothing added the list is simply emptied, without a read. Otherwise it is filled from
    // what the basket now holds, passed through keepPresent, not straight from m_added.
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
        // Money is a type of its own, which QVariant takes only through fromValue.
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
    // Some editions answer an empty basket with a message. There the call goes on without the
    // question, and the text comes from the outcome of reservations::complete.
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
    // Nothing has been written yet, so any answer but the first button leaves the window, its
    // fields and its lines as they were.
    if (!m_added.isEmpty() &&
        msg::messageBox(m_edition.questionTitle, reservations::confirmationText(completion), msg::Icon::Question,
                        msg::Buttons::YesNo, 1) != 1)
        return;
    const reservations::Outcome outcome = reservations::complete(completion);
    if (!outcome.text.isEmpty())
        msg::messageBox(outcome.title, outcome.text,
                        outcome.kind == reservations::Outcome::Kind::Done ? msg::Icon::Information
                                                                          : msg::Icon::Exclamation);
    // After any other outcome the window stays open with its lines, so the operator can correct
    // the fields and try again.
    if (outcome.kind != reservations::Outcome::Kind::Done)
        return;
    // The completion took the lines out of the basket with the reservations it wrote.
    m_added.clear();
    // m_added has to be empty before this, since onClose would otherwise try to remove lines that
    // have become reservations.
    closeLater();
}

// --- reading the fields --------------------------------------------------------------------------

QString w_trans_reserve::guestNumber() const
{
    // Trimmed, so that a number of blanks counts as no guest and comparisons do not hang on
    // padding. It is empty whenever loadGuest found nobody to show.
    return text::trimSpaces(st_22->text());
}

QString w_trans_reserve::stayType() const
{
    // Read from the label, so a price asked for before loadGuest has filled it is looked up for an
    // empty stay type.
    return text::trimSpaces(st_26->text());
}
