/*
 * Runs the window in which an operator picks free rooms for one guest, prices them, gathers them
 * in a basket and completes the check-in. One class serves several editions: m_edition supplies
 * the captions and decides which controls and rules apply. The header's labels are the source for
 * the guest's number and stay type. m_freeRooms mirrors the rows of dw_1 and m_basket those of
 * dw_2, so a list and its copy have to change together. Opening is a chain of button clicks: fill
 * the types, empty the basket, load the guest; the price and the free rooms are refreshed along
 * the way.
 */
#include "frontdesk/check_in/w_trans_stay.h"

#include "frontdesk/boards/room_board_data.h"
#include "frontdesk/check_in/auto_rooms_data.h"
#include "frontdesk/check_in/basket_data.h"
#include "frontdesk/check_in/check_in_data.h"
#include "frontdesk/check_in/check_in_lookups.h"
#include "frontdesk/check_in/checkin_voucher.h"
#include "frontdesk/check_in/stays_data.h"
#include "frontdesk/check_in/w_xzxfjh.h"
#include "hotel/booking_overlap.h"
#include "hotel/door_locks.h"
#include "hotel/handover.h"
#include "hotel/police_reports_data.h"
#include "hotel/room_prices.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_definition.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "settings/rooms/rooms_data.h"
#include "uikit/guest_panel_box.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/text_room.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"
#include "uikit/w_renskin.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace check_in_form;

namespace {

// The right to change room prices (修改房价).
constexpr int kRoomPriceRight = 9;

const QColor kCurrentRow(160, 200, 240);
const QString kErrorTitle = QStringLiteral("错误");
const QString kFreeRoomsUnreadable = QStringLiteral("空闲房间读取出错!");
const QString kReservationsUnreadable = QStringLiteral("预定资料读取出错!");
const QString kPoliceTitle = QStringLiteral("提示");

// The window's places, in its units: x, y, width, height. The Chinese copies (客房入住 and the
// group check-in) stand at the English copy's places; the Chinese window is 36 units higher.
using units::Place;
constexpr int kWindowWidth = 3438;
constexpr int kChineseHeight = 1912;
constexpr int kEnglishHeight = 1876;
constexpr Place kGuestFrame{37, 32, 3328, 320};  // gb_1
constexpr Place kRoomFrame{41, 352, 2194, 1120};  // gb_2
constexpr int kEditHeight = 88;

// The guest header's captions and values in reading order (st_1 st_22, st_2 st_23, st_7 st_24,
// st_6 st_25, st_4 st_26, st_5 st_27, st_14 st_28, st_3 st_29), in gb_1.
QList<QRect> guestPlaces()
{
    // Sixteen places, caption and value in turn for eight fields. They are told apart by position
    // alone, so an entry added or moved shifts the ones after it.
    constexpr Place kPlaces[] = {
        {73, 140, 311, 64},   {361, 136, 347, 80},   // 客人编号
        {727, 140, 183, 64},  {891, 140, 635, 64},   // 姓名
        {1531, 136, 384, 64}, {1920, 136, 329, 64},  // 证件类型
        {2254, 140, 498, 64}, {2743, 140, 603, 64},  // 证件号码
        {73, 248, 293, 64},   {352, 248, 448, 64},   // 入住类型
        {818, 248, 338, 64},  {1193, 248, 320, 64},  // 付费方式
        {1522, 248, 466, 64}, {1975, 248, 613, 64},  // 签单部门
        {2587, 248, 325, 64}, {2907, 248, 430, 64},  // 签单人
    };
    return units::rectsInFrame(kGuestFrame, kPlaces);
}

// A column the edition gives no heading for gets empty text. The first match wins if a name stands
// there twice.
QString headingOf(const Texts &headings, const QString &column)
{
    for (const auto &[name, heading] : headings) {
        if (name == column)
            return heading;
    }
    return {};
}

} // namespace

w_trans_stay::w_trans_stay(Language language, QWidget *parent) : w_trans_stay(edition(language), parent) {}

// The controls have to exist before layOut places them. Connecting comes last, so the texts set
// while building trigger none of the handlers that compute prices or read the database; that work
// waits for onOpen.
w_trans_stay::w_trans_stay(const Edition &edition, QWidget *parent)
    : SheetWindow(QString::fromLatin1(edition.windowName), parent), m_edition(edition)
{
    setWindowTitle(m_edition.title);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    buildHeader();
    buildRoomChoice();
    buildLists();
    buildFooter();
    layOut();
    connectControls();
}

void w_trans_stay::buildHeader()
{
    // The panel creates the captions and values itself. The pointers taken from it below let the
    // other methods use them like the controls built here.
    const ui::GuestPanelBox panel = ui::guestPanelBox(
        this, {.boxName = "gb_1",
               .caption = [this](const QString &name) { return m_edition.caption(name); },
               .captionColour = QColor(0, 0, 255),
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
    cb_7 = ui::named(new uo_commandbutton(m_edition.caption(QStringLiteral("cb_7")), this), "cb_7");
    // A caption this machine's fonts write wider than its place grows, and what follows it on
    // its line moves along.
    text_room::grow(gb_1, text_room::textNeeds({panel.captions.begin(), panel.captions.end()}));
}

void w_trans_stay::buildRoomChoice()
{
    gb_2 = ui::make<QGroupBox>(this, "gb_2");
    // The caption's text is looked up under the control's own name, so the name given here must be
    // one the edition knows.
    const auto caption = [this](const char *name) {
        QLabel *label = ui::label(this, name, m_edition.caption(QLatin1String(name)));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
        label->setPalette(palette);
        return label;
    };
    // The limits are optional: none for high leaves the spin open upwards, as for the amount in
    // em_2, while the days and beds spin from 1 to 60.
    const auto mask = [this](const char *name, const QString &pattern, std::optional<double> low,
                             std::optional<double> high) {
        auto *field = ui::make<nvo_color_editmask>(this, name);
        field->setMask(nvo_color_editmask::MaskType::Numeric, pattern);
        field->setSpin(true);
        field->setSpinRange(low, high);
        QFont bold = field->font();
        bold.setBold(true);
        field->setFont(bold);
        return field;
    };

    st_8 = caption("st_8");
    ddlb_1 = ui::make<nvo_color_dropdownlist>(this, "ddlb_1");
    ddlb_1->addItem(kAnyType);  // the opening fills the types after it
    st_9 = caption("st_9");
    st_21 = ui::make<QLabel>(this, "st_21");
    st_20 = caption("st_20");
    rb_1 = ui::make<QRadioButton>(this, "rb_1");
    rb_1->setText(m_edition.caption(QStringLiteral("rb_1")));
    rb_2 = ui::make<QRadioButton>(this, "rb_2");
    rb_2->setText(m_edition.caption(QStringLiteral("rb_2")));
    st_10 = caption("st_10");
    em_1 = mask("em_1", QStringLiteral("####"), 1, 60);
    st_11 = caption("st_11");
    ddlb_2 = ui::make<nvo_color_dropdownlist>(this, "ddlb_2");
    ddlb_2->addItems(room_prices::discountItems());
    cbx_2 = ui::make<QCheckBox>(this, "cbx_2");
    cbx_2->setText(m_edition.caption(QStringLiteral("cbx_2")));
    sle_jcf = ui::make<nvo_color_singlelineedit>(this, "sle_jcf");
    sle_jcf->setText(QStringLiteral("0"));
    // Stays locked until cbx_2 is ticked; its handler in connectControls switches the field and
    // prices the room again.
    sle_jcf->setEnabled(false);
    st_15 = caption("st_15");
    st_30 = ui::make<QLabel>(this, "st_30");
    QFont bold = st_30->font();
    bold.setBold(true);
    st_30->setFont(bold);
    cbx_lz = ui::make<QCheckBox>(this, "cbx_lz");
    cbx_lz->setText(m_edition.caption(QStringLiteral("cbx_lz")));
    st_19 = caption("st_19");
    em_cws = mask("em_cws", QStringLiteral("####"), 1, 60);
    em_cws->setText(QStringLiteral("1"));
    // Opened by ticking cbx_lz, or by chooseRoom when the room is let by the bed.
    em_cws->setEnabled(false);
    st_12 = caption("st_12");
    sle_10 = ui::make<nvo_color_singlelineedit>(this, "sle_10");
    sle_10->setDisplayOnly(true);
    st_13 = caption("st_13");
    // Amounts are kept to the cent.
    em_2 = mask("em_2", QStringLiteral("#########.00"), 0, std::nullopt);
    cbx_bm = ui::make<QCheckBox>(this, "cbx_bm");
    cbx_bm->setText(m_edition.caption(QStringLiteral("cbx_bm")));
    cb_1 = ui::named(new uo_commandbutton(m_edition.caption(QStringLiteral("cb_1")), this), "cb_1");
    cb_2 = ui::named(new uo_commandbutton(m_edition.caption(QStringLiteral("cb_2")), this), "cb_2");
    // The button exists only in an edition that names a dialog for automatic choice, which is why
    // layOut, connectControls and applyControls test cb_12 before they touch it.
    if (m_edition.autoRoomChoice) {
        cb_12 = ui::make<QPushButton>(this, "cb_12");
        cb_12->setText(m_edition.caption(QStringLiteral("cb_12")));
    }
}

void w_trans_stay::buildLists()
{
    dw_2 = ui::make<uo_dwsort>(this, "dw_2");
    // The headings are asked for column by column through the callback, so one list definition
    // serves every edition.
    dw_2->setDataObject(basket::basketList(QStringLiteral("dw_trans_stay2"), [this](const QString &column) {
        return headingOf(m_edition.basketHeadings, column);
    }));
    dw_2->setReadOnly(true);
    dw_2->setCurrentRowColour(kCurrentRow);

    dw_1 = ui::make<uo_dwsort>(this, "dw_1");
    dw_1->setDataObject(basket::freeRoomList(QStringLiteral("dw_trans_stay5"), [this](const QString &column) {
        return headingOf(m_edition.freeRoomHeadings, column);
    }));
    dw_1->setReadOnly(true);
    dw_1->setCurrentRowColour(kCurrentRow);
    // The Chinese list keeps the database's order; the English one sorts by a clicked heading.
    dw_1->setSortOnClick(m_edition.sortsFreeRooms);

    mle_2 = ui::make<QPlainTextEdit>(this, "mle_2");
    mle_2->setPlainText(m_edition.caption(QStringLiteral("mle_2")));
    // eventFilter watches the note through this and puts the hint back when the focus leaves it
    // blank.
    mle_2->installEventFilter(this);
    ui::selectOnEntry(mle_2);  // typing replaces the note's hint
}

void w_trans_stay::buildFooter()
{
    const auto label = [this](const char *name) {
        return ui::label(this, name, m_edition.caption(QLatin1String(name)));
    };
    st_31 = label("st_31");
    st_32 = label("st_32");
    mle_4 = ui::make<QPlainTextEdit>(this, "mle_4");
    mle_4->setPlainText(m_edition.caption(QStringLiteral("mle_4")));
    mle_4->setReadOnly(true);
    mle_4->setFrameShape(QFrame::NoFrame);
    // A note to read, not a field: Tab passes it by.
    mle_4->setFocusPolicy(Qt::NoFocus);
    st_16 = label("st_16");
    st_18 = label("st_18");
    em_3 = ui::make<nvo_color_editmask>(this, "em_3");
    em_3->setMask(nvo_color_editmask::MaskType::Numeric, QStringLiteral("########.00"));
    em_3->setSpin(true);
    em_3->setSpinRange(0, std::nullopt);
    em_3->setText(QStringLiteral("0"));
    QFont big = em_3->font();
    big.setBold(true);
    big.setPointSize(12);
    em_3->setFont(big);
    st_17 = label("st_17");
    st_17->setFont(big);
    cbx_1 = ui::make<QCheckBox>(this, "cbx_1");
    cbx_1->setText(m_edition.caption(QStringLiteral("cbx_1")));
    const auto button = [this](const char *name) {
        return ui::named(new uo_commandbutton(m_edition.caption(QLatin1String(name)), this), name);
    };
    cb_3 = button("cb_3");
    cb_4 = button("cb_4");
    cb_5 = button("cb_5");
    cb_6 = button("cb_6");
    cb_6->setCancel(true);
    // These hidden buttons stand for steps of the window: cb_8 fills the types, cb_9 loads the
    // guest, cb_10 computes the price and cb_11 looks it up. Opening runs its steps through them
    // with click(), which works on a hidden button but does nothing on a disabled one.
    cb_8 = ui::hiddenButton(this, "cb_8", m_edition.caption(QStringLiteral("cb_8")));
    cb_9 = ui::hiddenButton(this, "cb_9", m_edition.caption(QStringLiteral("cb_9")));
    cb_10 = ui::hiddenButton(this, "cb_10", m_edition.caption(QStringLiteral("cb_10")));
    cb_11 = ui::hiddenButton(this, "cb_11", m_edition.caption(QStringLiteral("cb_11")));
    ole_1 = ui::make<ole_skin>(this, "ole_1");
}

void w_trans_stay::layOut()
{
    // Only the height depends on the language. Every place below is given in the window's units
    // and converted on the way, so no pixel figures belong here.
    resize(units::toPixelsX(kWindowWidth),
           units::toPixelsY(m_edition.language == Language::English ? kEnglishHeight : kChineseHeight));
    gb_1->setGeometry(units::rect(kGuestFrame));
    cb_7->setGeometry(units::rect({2949, 20, 398, 96}));
    ole_1->setGeometry(units::rect({603, 4, 146, 128}));
    cb_11->setGeometry(units::rect({1829, 32, 133, 84}));
    cb_10->setGeometry(units::rect({1097, 32, 169, 68}));
    cb_9->setGeometry(units::rect({64, 356, 219, 88}));

    gb_2->setGeometry(units::rect(kRoomFrame));
    st_8->setGeometry(units::rect({87, 440, 293, 60}));
    // A drop-down list's designed height holds its open list; closed it is as high as the
    // window's edits.
    ddlb_1->setGeometry(units::rect({352, 436, 393, kEditHeight}));
    st_9->setGeometry(units::rect({763, 440, 370, 72}));
    st_21->setGeometry(units::rect({1143, 440, 274, 96}));
    cbx_2->setGeometry(units::rect({1422, 440, 562, 76}));
    sle_jcf->setGeometry(units::rect({1979, 440, 210, 88}));
    st_20->setGeometry(units::rect({87, 564, 430, 88}));
    rb_1->setGeometry(units::rect({608, 564, 192, 80}));
    rb_2->setGeometry(units::rect({809, 564, 233, 80}));
    st_10->setGeometry(units::rect({1070, 564, 325, 64}));
    em_1->setGeometry(units::rect({1417, 564, 210, 88}));
    st_11->setGeometry(units::rect({1632, 564, 233, 64}));
    ddlb_2->setGeometry(units::rect({1893, 564, 293, kEditHeight}));
    st_15->setGeometry(units::rect({87, 700, 325, 64}));
    st_30->setGeometry(units::rect({425, 692, 375, 100}));
    cbx_lz->setGeometry(units::rect({823, 700, 736, 80}));
    st_19->setGeometry(units::rect({1641, 700, 325, 64}));
    em_cws->setGeometry(units::rect({1966, 700, 219, 88}));
    st_12->setGeometry(units::rect({82, 844, 416, 60}));
    sle_10->setGeometry(units::rect({503, 836, 343, 88}));
    st_13->setGeometry(units::rect({846, 844, 334, 64}));
    em_2->setGeometry(units::rect({1184, 844, 261, 88}));
    cbx_bm->setGeometry(units::rect({1467, 852, 293, 76}));
    cb_1->setGeometry(units::rect({1774, 844, 229, 96}));
    cb_2->setGeometry(units::rect({2002, 844, 201, 96}));
    // The group check-in asks no confidentiality: 自动选房 stands where 是否保密 would.
    if (cb_12)
        cb_12->setGeometry(units::rect({1467, 844, 293, 96}));
    dw_2->setGeometry(units::rect({46, 980, 2158, 460}));
    st_21->raise();

    dw_1->setGeometry(units::rect({2267, 392, 1088, 688}));
    mle_2->setGeometry(units::rect({2267, 1100, 1088, 352}));

    st_16->setGeometry(units::rect({50, 1492, 585, 96}));
    cb_4->setGeometry(units::rect({905, 1492, 389, 96}));
    cb_3->setGeometry(units::rect({1353, 1492, 325, 96}));
    cb_8->setGeometry(units::rect({1792, 1492, 439, 96}));
    cb_5->setGeometry(units::rect({2267, 1492, 402, 96}));
    cb_6->setGeometry(units::rect({2752, 1492, 302, 96}));
    st_18->setGeometry(units::rect({41, 1608, 91, 128}));
    // Where the currency sign shows (the Chinese copies), the deposit starts after it and ends
    // where the English copy's ends.
    if (m_edition.hiddenAtOpen.contains(QStringLiteral("st_18")))
        em_3->setGeometry(units::rect({59, 1608, 704, 128}));
    else
        em_3->setGeometry(units::rect({132, 1608, 631, 128}));
    st_17->setGeometry(units::rect({773, 1608, 128, 108}));
    cbx_1->setGeometry(units::rect({878, 1652, 347, 76}));
    mle_4->setGeometry(units::rect({1271, 1608, 2094, 124}));
    st_32->setGeometry(units::rect({1243, 1664, 1143, 60}));
    st_31->setGeometry(units::rect({1271, 1728, 1829, 60}));
    // What the copy never shows is out of the way before anything grows.
    for (const QString &name : m_edition.hiddenAtOpen)
        findChild<QWidget *>(name)->hide();
    // The fixed note takes the lines its text needs at its width, and what explains mle_2 stands
    // under it.
    if (const int lines = text_room::linesHeight(mle_4); !mle_4->isHidden() && lines > mle_4->height()) {
        // The note grows but never shrinks. A QRect's bottom is y + height - 1, hence the + 1: a
        // note at y 100 with height 40 ends at 139, and st_31 then starts at 140 or lower.
        mle_4->resize(mle_4->width(), lines);
        st_31->move(st_31->x(), std::max(st_31->y(), mle_4->geometry().bottom() + 1));
    }

    // Texts that this machine's fonts write wider than their places: each control grows by what
    // it needs, what stands right of it on its row moves along (text_room).
    QList<QWidget *> texts{cb_7, st_8, st_9, cbx_2, st_20, rb_1, rb_2, st_10, st_11, st_15, cbx_lz,
                           st_19, st_12, st_13, cbx_bm, cb_1, cb_2, cb_12, st_16, cb_4, cb_3, cb_5,
                           cb_6, st_18, st_17, cbx_1, st_32, st_31};
    // cb_12 may be null. isHidden is true for controls hidden on purpose, whereas isVisible would
    // be false for all of them while the window itself is not yet shown, and nothing would grow.
    texts.removeIf([](const QWidget *control) { return !control || control->isHidden(); });
    QList<text_room::Need> needs = text_room::textNeeds(texts);
    // Added apart from the others because its need comes from the items in the list, not from a
    // caption.
    needs.append({ddlb_1, text_room::itemsWidth(ddlb_1)});
    text_room::grow(this, needs);
}

void w_trans_stay::connectControls()
{
    connect(cb_1, &QPushButton::clicked, this, &w_trans_stay::add);
    connect(cb_2, &QPushButton::clicked, this, &w_trans_stay::cancelAll);
    connect(cb_3, &QPushButton::clicked, this, &w_trans_stay::removePicked);
    connect(cb_4, &QPushButton::clicked, this, &w_trans_stay::showTotals);
    connect(cb_5, &QPushButton::clicked, this, &w_trans_stay::complete);
    connect(cb_6, &QPushButton::clicked, this, &SheetWindow::closeLater);
    connect(cb_7, &QPushButton::clicked, this, &w_trans_stay::chooseGuest);
    if (cb_12)
        connect(cb_12, &QPushButton::clicked, this, &w_trans_stay::chooseRooms);
    // The hidden buttons reach their methods through the same signal as the visible ones, so a
    // click() in code and a direct call do the same work.
    connect(cb_8, &QPushButton::clicked, this, &w_trans_stay::fillTypes);
    connect(cb_9, &QPushButton::clicked, this, &w_trans_stay::loadGuest);
    connect(cb_10, &QPushButton::clicked, this, &w_trans_stay::computePrice);
    connect(cb_11, &QPushButton::clicked, this, &w_trans_stay::lookUpPrice);

    // activated reports a choice by the operator. setCurrentIndex does not emit it, so the methods
    // that reset these lists do not set off another computation, and each has to see to the price
    // itself.
    connect(ddlb_1, &QComboBox::activated, this, &w_trans_stay::changeType);
    connect(ddlb_2, &QComboBox::activated, this, &w_trans_stay::computePrice);
    // clicked is not emitted by setChecked either: loadGuest can set the pricing mode without
    // pricing anything, and has to update the captions on its own.
    connect(rb_1, &QRadioButton::clicked, this, [this] { choosePricing(rb_1); });
    connect(rb_2, &QRadioButton::clicked, this, [this] { choosePricing(rb_2); });
    // A blank is replaced before the computation reads the field, so the price is worked out for 1
    // rather than for empty text.
    connect(em_1, &nvo_color_editmask::modified, this, [this] {
        em_1->setText(blankAsOne(em_1->text()));
        computePrice();
    });
    connect(em_1, &nvo_color_editmask::losefocus, this, [this] { em_1->setText(blankAsOne(em_1->text())); });
    // Remembers that the price is the operator's own. computePrice clears the mark, as it
    // overwrites the field; add passes it on to planAdd.
    connect(em_2, &nvo_color_editmask::modified, this, [this] { m_priceTyped = true; });
    connect(em_2, &nvo_color_editmask::losefocus, this, [this] { em_2->setText(blankAsOne(em_2->text())); });
    // The field is switched before computing, and the computation reads both the tick and the
    // number of beds.
    connect(cbx_lz, &QCheckBox::clicked, this, [this] {
        em_cws->setEnabled(cbx_lz->isChecked());
        computePrice();
    });
    connect(em_cws, &nvo_color_editmask::modified, this, [this] {
        em_cws->setText(blankAsOne(em_cws->text()));
        computePrice();
    });
    connect(em_cws, &nvo_color_editmask::losefocus, this, [this] { em_cws->setText(blankAsOne(em_cws->text())); });
    // The extra bed's fee is part of the computation: ticking, unticking or changing the fee
    // prices the room again, so the fee is never counted twice.
    connect(cbx_2, &QCheckBox::clicked, this, [this] {
        sle_jcf->setEnabled(cbx_2->isChecked());
        computePrice();
    });
    connect(sle_jcf, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when the focus merely leaves the field. isModified is true
        // only after typing, so passing through does not recompute and thereby overwrite a price
        // typed in em_2.
        if (!sle_jcf->isModified())
            return;
        sle_jcf->setModified(false);
        computePrice();
    });

    // A click that hits no column is passed on as row 0, which chooseRoom takes as no room.
    connect(dw_1, &dw::DataWindow::clicked, this,
            [this](int row, const QString &column) { chooseRoom(column.isEmpty() ? 0 : row, Choice::Click); });
    // m_choosing is set while code moves the current row itself, so such a move is not taken for a
    // choice by the operator.
    connect(dw_1, &dw::DataWindow::rowFocusChanged, this, [this](int row) {
        if (!m_choosing)
            chooseRoom(row, Choice::RowChange);
    });
    connect(dw_2, &dw::DataWindow::clicked, this, &w_trans_stay::pickBasketRow);
}

bool w_trans_stay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mle_2 && event->type() == QEvent::FocusOut) {
        if (text::trimSpaces(mle_2->toPlainText()).isEmpty())
            mle_2->setPlainText(kNoteHint);
    }
    // The event goes on to the base class in any case, so the note still handles its loss of focus
    // normally.
    return SheetWindow::eventFilter(watched, event);
}

// --- opening and closing -------------------------------------------------------------------------

void w_trans_stay::onOpen()
{
    // Sets the controls for the state before a guest is loaded; loadGuest calls it again once
    // m_guest is known.
    applyControls();
    // When this fails the rest of the opening is skipped, so neither a guest nor the rooms are
    // loaded before the window closes.
    if (!room_board::releaseAtOpening()) {
        closeLater();
        return;
    }
    skin_loading::loadWithFramedCaptions(this, ole_1, {{gb_1, nullptr, m_edition.guestBoxCaption}});
    for (const QString &name : m_edition.hiddenAtOpen)
        findChild<QWidget *>(name)->hide();
    rb_1->setChecked(true);
    // Starts the chain: fillTypes clicks cb_2 and then cb_9, and these fill the basket, the prices
    // and the free rooms. It has to finish before preselect, which searches m_freeRooms.
    cb_8->click();
    if (const QString room = handover::current().g_fjh; !room.isEmpty())
        preselect(room);
    centre();
}

void w_trans_stay::onClose()
{
    // After a check-in its own operation has emptied the basket: closing writes nothing more.
    if (const QString guest = guestNumber(); !guest.isEmpty() && !m_checkedIn)
        basket::emptyBasket(guest);
    // Done after the basket has been emptied, so that a board reading the rooms again no longer
    // meets this basket.
    for (const QString &board : m_edition.boards)
        windows::raiseClicked(board, QStringLiteral("cb_3"));  // the board refreshes itself
    handover::handToRegistration(QString(), QString());
}

void w_trans_stay::chooseGuest()
{
    handover::setFinderSelector(m_edition.finderSelector);
    windows::openByName(QString::fromLatin1(m_edition.finder));
}

void w_trans_stay::chooseRooms()
{
    // Hands the dialog the fields as they stand, as text; nothing is checked or converted here.
    auto_rooms::Request request;
    request.guest = st_22->text();
    request.stayType = st_26->text();
    request.days = em_1->text();
    request.byHour = rb_2->isChecked();
    request.discount = ddlb_2->currentText();
    request.note = mle_2->toPlainText();
    windows::openByNameWithParm(QString::fromLatin1(m_edition.autoRoomChoice), QVariant::fromValue(request));
    // The dialog returns true once its choice has run, committed or rolled back.
    if (!message().powerObjectParm.toBool())
        return;
    // The dialog has changed the stored basket, so both it and the free rooms are read anew. The
    // note is cleared last, because the computation inside changeType may write into it.
    refreshBasket(DepositShown::TotalUnlessAnotherOnDuty);
    changeType();
    mle_2->clear();
}

// --- the hidden buttons --------------------------------------------------------------------------

void w_trans_stay::fillTypes()
{
    // The types that could be read are listed even when the read was incomplete; the message then
    // tells the operator that some are missing.
    ddlb_1->clear();
    const rooms::NameList types = rooms::readTypeNames(db::sqlca());
    ddlb_1->addItems(typeItems(types.names));
    if (!types.complete)
        msg::messageBox(kErrorTitle, rooms::kTypeListFailed);
    // cancelAll comes first because it empties the basket of the guest still in the header;
    // loadGuest then replaces that header.
    cb_2->click();
    cb_9->click();
}

void w_trans_stay::loadGuest()
{
    // Taken before the labels are cleared, since guestNumber reads it from st_22.
    const QString previous = guestNumber();
    for (QLabel *value : {st_22, st_23, st_24, st_25, st_26, st_27, st_28, st_29}) {
        value->hide();
        value->clear();
    }
    for (QLabel *caption : {st_14, st_3})
        caption->hide();

    const Handover &handed = handover::current();
    std::optional<GuestAccount> account;
    // Both the number and the name are needed for a read. Without either one the account stays
    // none, and guestOf decides what is shown.
    if (!handed.userid_regtostay.isEmpty() && !handed.username_regtostay.isEmpty())
        account = check_in_lookups::readGuest(db::sqlca(), handed.userid_regtostay, handed.username_regtostay);
    m_guest = guestOf(handed.userid_regtostay, handed.username_regtostay, account);
    // Another guest takes the window: the rooms chosen for the one before leave the basket, as
    // they would when the window closed, so that no basket holds them unseen.
    if (!previous.isEmpty() && previous != text::trimSpaces(m_guest.number))
        basket::emptyBasket(previous);

    if (m_guest.shown()) {
        // The sign-bill pair st_28 and st_29 is left out here; it appears further down, and only
        // for a guest who pays that way.
        for (QLabel *value : {st_22, st_23, st_24, st_25, st_26, st_27})
            value->show();
        st_22->setText(m_guest.number);
        st_23->setText(m_guest.name);
    }
    if (m_guest.account) {
        const GuestAccount &a = *m_guest.account;
        st_24->setText(a.documentType);
        st_25->setText(a.documentNumber);
        st_26->setText(a.stayType);
        // The mode now ticked goes in, and the one that suits the stay type comes out. The click
        // handlers do not run for setChecked, so the caption and the basket heading are set by
        // hand.
        const auto pricing = pricingAfterLoading(a.stayType, rb_2->isChecked() ? room_prices::Pricing::ByHour
                                                                               : room_prices::Pricing::ByDay);
        (pricing == room_prices::Pricing::ByHour ? rb_2 : rb_1)->setChecked(true);
        st_10->setText(daysCaption(pricing));
        dw_2->store().setHeading(QStringLiteral("yudate"), daysCaption(pricing));
        if (const auto name = check_in_lookups::priceName(db::sqlca(), a.stayType))
            st_9->setText(*name);
        st_27->setText(paymentText(a.payment));
        if (showsSignBill(a.payment)) {
            for (QLabel *label : {st_28, st_29, st_14, st_3})
                label->show();
            st_28->setText(a.signUnit);
            st_29->setText(a.signer);
        }
    }
    // Has to follow the change of m_guest, from which the permitted controls are derived.
    applyControls();
    refreshBasket(DepositShown::TotalUnlessAnotherOnDuty);
    // With no guest shown, the price and the free rooms stay as they were.
    if (!m_guest.shown())
        return;
    changeType();
}

// The single place where the entry fields turn into the amount due and the proposed price. It
// overwrites whatever stands in em_2, so anything that must outlast it is written afterwards, as
// chooseRoom does with the base fee. The note is replaced only when the computation has one to
// give.
void w_trans_stay::computePrice()
{
    const PriceTexts texts = priceTexts(priceFields());
    sle_10->setText(texts.amountDue);
    if (!texts.note.isEmpty())
        mle_2->setPlainText(texts.note);
    em_2->setText(texts.prePrice);
    m_priceTyped = false;
}

// Takes the price anew for the type of the room chosen last, kept in rty. Days, discount and room
// are reset first, because computePrice reads them from the fields.
void w_trans_stay::lookUpPrice()
{
    resetEntryForRepricing();
    st_30->clear();
    priceChosenType();
    computePrice();
}

void w_trans_stay::priceChosenType()
{
    const QString type = rty.trimmed();
    // Zero is written before any lookup, so a type without a price cannot keep the figure of the
    // room before.
    st_21->setText(QStringLiteral("0"));
    if (type.isEmpty() || type == kAnyType)
        return;
    Transaction &t = db::sqlca();
    // The standard price applies to all guests at first. For a contract guest it is then replaced
    // by the agreed price or by 0, so the standard price does not remain.
    if (const auto price = room_prices::standardPrice(t, type, stayType()))
        st_21->setText(amountText(*price));
    if (stayType() != room_prices::kContractStayType)
        return;
    // The agreed price depends on the mode, so a switch between day and hour has to come through
    // here again.
    const auto pricing = rb_2->isChecked() ? room_prices::Pricing::ByHour : room_prices::Pricing::ByDay;
    const room_prices::ContractPrice agreed = room_prices::guestContractPrice(t, guestNumber(), type, pricing);
    // Without an agreed price the room is priced at 0 (the operator may type the price), never
    // at the amounts of the room chosen before.
    if (!agreed.price) {
        msg::messageBox(room_prices::kContractTitle, agreed.refusal);
        st_21->setText(QStringLiteral("0"));
        return;
    }
    st_21->setText(amountText(*agreed.price));
}

// --- the room type, the pricing mode and the rooms ----------------------------------------------

void w_trans_stay::changeType()
{
    // Back to one day and the first discount: the price about to be computed is for a fresh choice
    // of type, not for what was typed before.
    em_1->setText(QStringLiteral("1"));
    ddlb_2->setCurrentIndex(0);
    st_30->clear();
    // None stands for all types and makes reloadFreeRooms list every kind of room. A price is then
    // not looked up, and the zero set next stays. For a single type without a price the message
    // appears only when the guest's stay type has no prices at all; otherwise the 0 stands without
    // a word.
    m_typeShown = typeCondition(ddlb_1->currentText());
    st_21->setText(QStringLiteral("0"));
    // A stay type without a price (a contract guest, an unknown type) shows 0 and keeps the basket.
    if (!m_typeShown)
        sle_10->setText(QStringLiteral("0"));
    else if (const auto price = room_prices::standardPrice(db::sqlca(), *m_typeShown, stayType()))
        st_21->setText(amountText(*price));
    else if (m_guest.account && !room_prices::pricesStayType(db::sqlca(), stayType()))
        msg::messageBox(kRefusalTitle, room_prices::unpricedStayTypeText(stayType()));
    // Reads the standard price from st_21, so it has to follow the lookup.
    computePrice();
    reloadFreeRooms();
}

void w_trans_stay::choosePricing(QRadioButton *mode)
{
    // When clicked arrives the buttons have already changed, so this lookup sees the new mode
    // through rb_2.
    lookUpPrice();
    // Caption and heading follow the mode only if the button really ended up ticked.
    if (!mode->isChecked())
        return;
    const auto pricing = mode == rb_2 ? room_prices::Pricing::ByHour : room_prices::Pricing::ByDay;
    st_10->setText(daysCaption(pricing));
    dw_2->store().setHeading(QStringLiteral("yudate"), daysCaption(pricing));
}

// Fills m_freeRooms and dw_1 in the same order, so that row n of the list is entry n - 1;
// chooseRoom and takeChosenRowOffFreeRooms rely on it. After a failed read both are empty, so no
// room of an older list can be picked.
void w_trans_stay::reloadFreeRooms()
{
    Transaction &t = db::sqlca();
    const auto rooms = basket::readFreeRooms(t, m_typeShown);
    if (!rooms)
        msg::messageBox(kErrorTitle, t.failureReason(kFreeRoomsUnreadable), msg::Icon::StopSign);
    m_freeRooms = rooms.value_or(QList<basket::FreeRoom>());
    dw::DataStore &list = dw_1->store();
    list.reset();
    for (const basket::FreeRoom &room : m_freeRooms) {
        const int row = list.insertRow(0);
        list.setItem(row, QStringLiteral("room"), room.room);
        list.setItem(row, QStringLiteral("type"), room.type);
        list.setItem(row, QStringLiteral("bed"), room.beds);
        list.setItem(row, QStringLiteral("jjfs"), room.pricing);
    }
}

// Makes a row of the free-room list the room being entered. The way it was chosen matters: a click
// and a preselection check the hourly rule and set the bed fields, while a mere row change leaves
// both alone.
void w_trans_stay::chooseRoom(int row, Choice how)
{
    if (how == Choice::Click && row >= 1) {
        // The clicked row becomes current first; that row change is this choice.
        m_choosing = true;
        // Moving the current row reports a row change, which without the flag would choose the
        // same room a second time.
        dw_1->setRow(row);
        m_choosing = false;
    }
    // Row 0 comes from a click beside the columns. The room shown is cleared, so 添加 finds no room
    // there.
    if (row < 1 || row > m_freeRooms.size()) {
        st_30->clear();
        em_cws->setText(QStringLiteral("0"));
        return;
    }
    const basket::FreeRoom &room = m_freeRooms.at(row - 1);
    rno = room.room.trimmed();
    rty = room.type.trimmed();
    // A preselected room counts as clicked: no click happened, but the same rules have to apply to
    // it.
    const bool byClick = how != Choice::RowChange;

    Transaction &t = db::sqlca();
    // Found early but written at the very end, since the pricing steps in between would overwrite
    // it.
    std::optional<Money> baseFee;
    if (byClick && m_edition.hourlyRule && appliesHourlyRule(stayType())) {
        const check_in_lookups::HourlyRoom hourly = check_in_lookups::readHourlyRoom(t, rno);
        switch (hourlyLetting(hourly.rule)) {
        case HourlyLetting::Refused:
            // The room cannot be chosen: nothing of it stays on the window.
            msg::messageBox(kRefusalTitle, kNotHourly);
            // The room was already taken over above, so number and type have to be given back, or
            // a later price lookup would still use the refused room's type.
            rno.clear();
            rty.clear();
            st_30->clear();
            return;
        case HourlyLetting::BaseFee:
            // The type comes from the room's own row, read together with the rule, and not from
            // the list on the window.
            baseFee = check_in_lookups::baseFee(t, hourly.type);
            break;
        case HourlyLetting::AsPriced:
            break;
        }
    }

    // A count that cannot be read is taken as no bed let. The result only fills fields; placeStays
    // counts the beds afresh when a stay is written.
    const Beds beds = bedsOf(room.beds, stays::bedsInUse(t, rno).value_or(0));
    if (byClick) {
        cbx_lz->setChecked(beds.byBed);
        em_cws->setEnabled(beds.byBed);
    }
    em_cws->setText(beds.freeBeds);
    // The room is shown before the price is computed because priceFields reads it from st_30; the
    // resets precede both lookups so that old days and discounts do not enter the new price.
    st_30->setText(rno);
    resetEntryForRepricing();
    priceChosenType();
    computePrice();
    if (baseFee) {
        // Replaces what priceChosenType and computePrice have just written, so the base fee
        // appears both as the standard price and as the proposed one.
        st_21->setText(amountText(*baseFee));
        em_2->setText(amountText(*baseFee));
    }
    // The row 添加 takes off the free-room list shown; a preselected room is not one.
    if (how != Choice::Preselection)
        i_row = row;
}

void w_trans_stay::resetEntryForRepricing()
{
    // An edition without this rule carries days and discount over from room to room. The list's
    // reset does not price anything by itself; the callers compute afterwards.
    if (!m_edition.repricingResetsEntry)
        return;
    em_1->setText(QStringLiteral("1"));
    ddlb_2->setCurrentIndex(0);
}

void w_trans_stay::preselect(const QString &room)
{
    // 0 means that the room is not in the free-room list, for instance because it has been let;
    // the window then opens without a choice.
    const int row = rowOfRoom(m_freeRooms, room);
    if (row == 0)
        return;
    // Scrolling may change the current row. The flag keeps that from counting as a choice, and the
    // one wanted is made by the call below.
    m_choosing = true;
    dw_1->scrollToRow(row);
    m_choosing = false;
    chooseRoom(row, Choice::Preselection);
    // The group's 手工添加 runs once the opening is done.
    if (m_edition.addsPreselectedRoom)
        windows::raiseClicked(windowName(), QStringLiteral("cb_1"), windows::Raise::Queued);
}

void w_trans_stay::pickBasketRow(int row, const QString &column)
{
    // A click on a heading or beside the columns leaves the earlier pick in place.
    if (row < 1 || column.isEmpty() || row > dw_2->rowCount())
        return;
    // Kept for removePicked, which needs both the room and its type to find the entry.
    tno = text::trimSpaces(dw_2->store().itemString(row, QStringLiteral("room")));
    tty = text::trimSpaces(dw_2->store().itemString(row, QStringLiteral("type")));
}

// --- the basket ----------------------------------------------------------------------------------

void w_trans_stay::add()
{
    // The fields are gathered once, before any message box appears, and every check works on this
    // copy. The order decides which message the operator sees: reservations, the plan, the hourly
    // rule, then the remaining refusals. The basket is written only when all have passed.
    AddFields fields;
    fields.guest = st_22->text();
    fields.standardPrice = st_21->text();
    fields.room = st_30->text();
    fields.type = rty;
    fields.days = em_1->text();
    fields.prePrice = em_2->text();
    fields.discount = ddlb_2->currentText();
    fields.note = mle_2->toPlainText();
    fields.beds = em_cws->text();
    fields.byDay = rb_1->isChecked();
    // A typed price counts only while em_2 is open to this operator; on a locked field the mark is
    // ignored.
    fields.priceTyped = m_priceTyped && em_2->isEnabled();
    Transaction &t = db::sqlca();
    // The reservations first, for the room shown and the days as typed.
    switch (booking_overlap::reservedForBasketRow(t, text::trimSpaces(fields.room), f_getdate().date(),
                                                  wholeNumber(fields.days), m_edition.reservationDeparture)) {
    case booking_overlap::Overlap::None:
        break;
    case booking_overlap::Overlap::Reserved:
        msg::messageBox(booking_overlap::kReservedTitle, booking_overlap::kReserved);
        return;
    // A read that fails stops the entry as well, since a reservation could not be ruled out.
    case booking_overlap::Overlap::Unknown:
        msg::messageBox(kErrorTitle, t.failureReason(kReservationsUnreadable), msg::Icon::StopSign);
        return;
    }
    const AddPlan plan = planAdd(fields);
    if (!plan.entry) {
        msg::messageBox(plan.refusal.title, plan.refusal.text);
        return;
    }
    const basket::Entry &entry = *plan.entry;
    // Checked again here because chooseRoom skips the rule for a mere row change, and because the
    // pricing mode may have been switched since the room was chosen.
    if (m_edition.hourlyRule && entry.pricing == QLatin1String("0") &&
        hourlyLetting(check_in_lookups::readHourlyRoom(t, entry.room).rule) == HourlyLetting::Refused) {
        msg::messageBox(kRefusalTitle, kNotHourly);
        return;
    }
    if (const std::optional<Refusal> refusal = refusalOfEntry(fields)) {
        msg::messageBox(refusal->title, refusal->text);
        return;
    }
    // A refused or failed insert has been reported; the room stays in the list.
    if (!basket::addRoom(entry))
        return;
    // The basket is read back from the database instead of being extended here, so its rows and
    // total are the stored ones.
    refreshBasket(DepositShown::TotalUnlessAnotherOnDuty);
    // Two ways to take the added room off the list: changeType reads the whole list again and
    // resets the entry, while the other editions drop the single row and keep the fields for the
    // next room.
    if (m_edition.addChoosesTypeAgain)
        changeType();
    mle_2->clear();
    if (!m_edition.addChoosesTypeAgain)
        takeChosenRowOffFreeRooms();
}

void w_trans_stay::takeChosenRowOffFreeRooms()
{
    // 0 means that no listed row was chosen, as after a preselection or after the row has already
    // been taken off.
    if (i_row < 1 || i_row > m_freeRooms.size())
        return;
    // Off the list shown only: the next read of the list leaves the room out anyway.
    m_choosing = true;
    dw_1->store().deleteRow(i_row);
    m_choosing = false;
    // Rows count from 1 and the list from 0: row 3 is entry 2. Dropping it from one side only
    // would make every later row point at the wrong room.
    m_freeRooms.removeAt(i_row - 1);
    // Without this, another 添加 would take off whichever room has moved up into that row.
    i_row = 0;
}

void w_trans_stay::cancelAll()
{
    // The stored basket goes first, so that the refresh below reads it empty and the free rooms
    // are listed after its rooms have been released.
    if (const QString guest = guestNumber(); !guest.isEmpty())
        basket::emptyBasket(guest);
    st_30->clear();
    st_21->setText(QStringLiteral("0"));
    sle_10->setText(QStringLiteral("0"));
    em_3->setText(QStringLiteral("0"));
    em_2->setText(QStringLiteral("0"));
    em_1->setText(QStringLiteral("1"));
    ddlb_2->setCurrentIndex(0);
    // -1 is the index for no choice, needed when the list holds no items.
    ddlb_1->setCurrentIndex(ddlb_1->count() > 0 ? 0 : -1);
    refreshBasket(DepositShown::Total);
    // Computes the price and may put a note into mle_2, so the note is cleared after it.
    changeType();
    mle_2->clear();
}

void w_trans_stay::removePicked()
{
    if (!tno.isEmpty())
        basket::removeRoom(guestNumber(), tno, tty);
    // A second click without a new pick then removes nothing; it only refreshes the lists.
    tno.clear();
    tty.clear();
    refreshBasket(DepositShown::Total);
    changeType();
}

void w_trans_stay::showTotals()
{
    TotalsFields fields;
    fields.guest = st_22->text();
    fields.documentNumber = st_25->text();
    fields.name = st_23->text();
    fields.stayType = st_26->text();
    // Count and total come from the basket as last read, while the deposit is the text now in its
    // field, which the operator may have changed.
    fields.rooms = m_basket.count();
    fields.total = m_basket.total;
    fields.deposit = em_3->text();
    if (const auto text = totalsText(fields))
        msg::messageBox(kTotalsTitle, *text);
}

void w_trans_stay::refreshBasket(DepositShown deposit)
{
    // Emptied before reading, so after a failed read or without a guest the window shows no rooms
    // rather than those of an earlier state.
    m_basket = {};
    if (const QString guest = guestNumber(); !guest.isEmpty()) {
        Transaction &t = db::sqlca();
        if (const auto contents = basket::read(t, guest))
            m_basket = *contents;
        else
            msg::messageBox(kErrorTitle, t.failureReason(check_in::kBasketReadFailed), msg::Icon::StopSign);
    }
    dw::DataStore &list = dw_2->store();
    list.reset();
    for (const basket::Entry &entry : m_basket.entries) {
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
    // An empty basket sets the deposit to 0 whatever was asked for. With rooms in it,
    // DepositShown::AsTyped matches none of the branches and leaves the field alone.
    if (m_basket.entries.isEmpty())
        em_3->setText(QStringLiteral("0"));
    else if (deposit == DepositShown::Total)
        em_3->setText(amountText(m_basket.total));
    else if (deposit == DepositShown::TotalUnlessAnotherOnDuty)
        em_3->setText(session::anotherOnDuty() ? QStringLiteral("0") : amountText(m_basket.total));
}

// Rows count from 1. The room is also picked as if it had been clicked, so cb_3 can remove it at
// once. If it is not in the basket, nothing moves.
void w_trans_stay::pointAtBasketRoom(const QString &room)
{
    for (int row = 1; row <= dw_2->rowCount(); ++row) {
        if (text::trimSpaces(dw_2->store().itemString(row, QStringLiteral("room"))) != text::trimSpaces(room))
            continue;
        dw_2->setRow(row);
        dw_2->scrollToRow(row);
        pickBasketRow(row, QStringLiteral("room"));
        return;
    }
}

// --- completing ----------------------------------------------------------------------------------

void w_trans_stay::complete()
{
    if (guestNumber().isEmpty())
        return;
    if (m_edition.confirmsCompletion) {
        // The question has to name what is stored now, so the basket is read again. The deposit
        // stays as typed, because the operator may have entered something other than the total.
        refreshBasket(DepositShown::AsTyped);
        if (m_basket.entries.isEmpty()) {
            msg::messageBox(check_in::kNoRoomTitle, check_in::kNoRoom);
            return;
        }
        const QString question =
            confirmationText({st_22->text(), st_23->text(), m_basket.count(), m_basket.total, em_3->text()});
        // The boxes answer with the number of the button: 1 is yes, and every other answer leaves
        // the basket untouched.
        if (msg::messageBox(kConfirmTitle, question, msg::Icon::Question, msg::Buttons::YesNo, 1) != 1)
            return;
    }
    check_in::Request request;
    request.guest = st_22->text();
    request.shownName = st_23->text();
    // Text that is no amount counts 0.
    request.deposit = amountOf(em_3->text()).value_or(Money());
    request.shownDeposit = em_3->text();
    request.paidBy = cbx_1->isChecked() ? cash_journal::PaidBy::BankCard : cash_journal::PaidBy::Cash;
    // None differs from false: it says that the edition does not ask, where false would record an
    // ordinary stay.
    request.confidential = m_edition.asksConfidential ? std::optional<bool>(cbx_bm->isChecked()) : std::nullopt;
    request.language = m_edition.language;
    const check_in::Outcome outcome = check_in::completeCheckIn(request);
    switch (outcome.kind) {
    case check_in::Outcome::Kind::NoGuest:
        return;
    case check_in::Outcome::Kind::Done:
        // The checked-in details are read only here, under Done, the outcome that carries them.
        afterCheckIn(*outcome.checkedIn);
        return;
    case check_in::Outcome::Kind::EmptyBasket:
    case check_in::Outcome::Kind::Refused:
    case check_in::Outcome::Kind::Failed:
        msg::messageBox(outcome.title, outcome.text);
        // A room that cannot take the guest empties the basket (one taken by another PC
        // meanwhile is pointed at); any other failure keeps it for another try.
        if (outcome.emptyBasket) {
            // Runs cancelAll, which also resets the entry fields and reads the free rooms again.
            cb_2->click();
        } else if (!outcome.room.isEmpty()) {
            // The basket is read again before pointing, because the search runs over the rows
            // shown. The deposit typed is kept for the next try.
            refreshBasket(DepositShown::AsTyped);
            pointAtBasketRoom(outcome.room);
        }
        return;
    }
}

// Runs once the check-in is written. What fails from here on is only reported; the stays remain.
void w_trans_stay::afterCheckIn(const check_in::CheckedIn &done)
{
    // Set before anything else, so that however the window closes afterwards, onClose does not
    // empty a basket again.
    m_checkedIn = true;
    door_locks::tellRoomsLeft(door_locks::writeCheckInCards(done.guest, done.roomNames()), door_locks::CardStep::Write);
    if (m_edition.policeReports && police_reports::enabled())
        reportToPolice(done.guest);
    const check_in::Summary summary = check_in::summary(done, m_edition.language, session::anotherOnDuty());
    // The summary decides between two endings: a question whose yes opens the voucher window, or a
    // plain message, followed by printed forms where the edition has them.
    if (summary.asksForVoucher) {
        if (msg::messageBox(summary.title, summary.text, msg::Icon::Question, msg::Buttons::YesNo, 1) == 1)
            windows::openByNameWithParm(QString::fromLatin1(m_edition.voucherWindow),
                                        QVariant::fromValue(voucherParm(done, m_edition, tavrinel().g_print)));
    } else {
        msg::messageBox(summary.title, summary.text);
        if (m_edition.printsForm)
            checkin_voucher::printForms(done);
    }
    // onOpen preselects a handed-over room, so the one just let must not be left there for the
    // next opening.
    handover::forgetRoom();
    closeLater();
}

void w_trans_stay::reportToPolice(const QString &guest)
{
    const std::optional<QString> room = companion_rooms::roomForReport(guest);
    // Without a room to name, no report is written and no message appears.
    if (!room)
        return;
    const police_reports::Written written = police_reports::reportCheckIn(db::sqlca(), guest, *room);
    if (!written.ok())
        msg::messageBox(kPoliceTitle, written.failureText(), msg::Icon::Exclamation);
}

// --- reading the fields --------------------------------------------------------------------------

QString w_trans_stay::guestNumber() const
{
    // Read from the header's label, which loadGuest clears first, so empty text means that no
    // guest is shown. The methods that touch the basket test for this.
    return text::trimSpaces(st_22->text());
}

QString w_trans_stay::stayType() const
{
    return text::trimSpaces(st_26->text());
}

// Collects the fields as text and converts nothing, so blanks and malformed numbers are left to
// priceTexts. The price follows what is on the window, which is why every method sets its fields
// before it computes.
PriceFields w_trans_stay::priceFields() const
{
    PriceFields fields;
    fields.standardPrice = st_21->text();
    fields.days = em_1->text();
    fields.discount = ddlb_2->currentText();
    fields.byBed = cbx_lz->isChecked();
    fields.beds = em_cws->text();
    fields.room = st_30->text();
    fields.extraBed = cbx_2->isChecked();
    fields.extraBedFee = sle_jcf->text();
    return fields;
}

void w_trans_stay::applyControls()
{
    // Derived from the guest, the edition, the duty state and the operator's right to change
    // prices. It is not updated by itself: a change to m_guest needs another call.
    const Controls c = controlsFor(m_guest, m_edition, session::onDuty(), session::rights(kRoomPriceRight));
    ddlb_1->setEnabled(c.typeList);
    cb_1->setEnabled(c.add);
    // The automatic choice fills the same basket as 添加, so both are open or locked together.
    if (cb_12)
        cb_12->setEnabled(c.add);
    cb_5->setEnabled(c.complete);
    rb_1->setEnabled(c.pricingModes);
    rb_2->setEnabled(c.pricingModes);
    em_3->setEnabled(c.deposit);
    em_2->setEnabled(c.prePrice);
}
