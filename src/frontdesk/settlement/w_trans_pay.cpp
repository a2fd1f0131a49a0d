#include "frontdesk/settlement/w_trans_pay.h"

#include "frontdesk/settlement/joint_split.h"
#include "frontdesk/settlement/names.h"
#include "frontdesk/settlement/w_hymm.h"
#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "hotel/stored_value.h"
#include "hotel/handover.h"
#include "hotel/session.h"
#include "platform/sheets.h"
#include "platform/controls.h"
#include "platform/ui_font.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/skin.h"
#include "platform/text.h"
#include "platform/units.h"
#include "uikit/list_foot.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/text_room.h"
#include "uikit/type_size.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>

namespace {

const char kMergedBillProperty[] = "i_zbh";  // the merged bill the window settles (u_bzb.zbh)
const char kSettlementVoucher[] = "dw_list_leave61";  // the voucher layout at the end of a settlement
const QColor kValueColour(0, 0, 255);
const QColor kRed(255, 0, 0);
constexpr long kRedText = 255;  // RGB(255, 0, 0) as the edits take it
constexpr long kBlackText = 0;
const QString kTimeFormat = QStringLiteral("yy-MM-dd hh:mm");
const QString kWholeTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
constexpr int kPlacesWidth = 3232;  // the width of the window the places were drawn for, in layout units
constexpr int kPaymoneyColumn = 4;  // dw_2
// dw_3's columns after the room, in the edit order.
constexpr charge_posting::Kind kChargeColumns[] = {charge_posting::Kind::Telephone, charge_posting::Kind::Dining,
                                                   charge_posting::Kind::Sundry};

QTableWidget *grid(QWidget *parent, const char *name, const QStringList &headers)
{
    auto *table = ui::make<QTableWidget>(parent, name);
    table->setColumnCount(int(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Each column as wide as its heading and its values (dates, amounts) need.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return table;
}

// The width a list needs to show every column whole, as its heading and values ask.
int columnsWidth(QTableWidget *table)
{
    table->resizeColumnsToContents();
    int width = table->horizontalHeader()->length() + 2 * table->frameWidth();
    if (const QScrollBar *bar = table->verticalScrollBar(); bar->maximum() > bar->minimum())
        width += table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
    return width;
}

QTableWidgetItem *cell(const QString &text, bool editable = false)
{
    auto *item = new QTableWidgetItem(text);
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (editable)
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    return item;
}

msg::Icon iconOf(const QString &title)
{
    return title == bill::kErrorTitle || title == settlement::kErrorTitle ? msg::Icon::StopSign : msg::Icon::Information;
}

} // namespace

w_trans_pay::w_trans_pay(settlement::Language language, QWidget *parent)
    : SheetWindow(QString::fromLatin1(pay_edition::edition(language).windowName), parent),
      m_edition(pay_edition::edition(language)),
      m_bill(language, session::current().g_xgfj == 1)
{
    setWindowTitle(m_edition.title);
    // Each opening loads the guest handed over: it replaces the open window (onOpen).
    windows::setReplacedByOpening(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Both editions stand at the places drawn for the English window, which reach past the
    // Chinese window's own width: the window is as wide as the English one where it would cut them.
    resize(units::toPixelsX(std::max(m_edition.width, kPlacesWidth)), units::toPixelsY(2052));
    build();
    layOut();
    if (m_edition.designedTabOrder)
        orderTabs();
    connectControls();
}

void w_trans_pay::build()
{
    const auto caption = [this](QWidget *parent, const char *name) {
        return ui::label(parent, name, m_edition.caption(QLatin1String(name)));
    };
    const auto value = [](QWidget *parent, const char *name) {
        QLabel *label = ui::make<QLabel>(parent, name);
        ui::setTextColour(label, kValueColour);
        return label;
    };
    const auto button = [this](const char *name) {
        return ui::named(new uo_commandbutton(m_edition.caption(QLatin1String(name)), this), name);
    };
    const auto box = [this](const char *name) {
        auto *check = ui::make<QCheckBox>(this, name);
        check->setText(m_edition.caption(QLatin1String(name)));
        return check;
    };
    const auto sum = [this](const char *name) {
        auto *edit = ui::make<nvo_color_singlelineedit>(this, name);
        edit->setDisplayOnly(true);
        edit->setAlignment(Qt::AlignRight);
        return edit;
    };

    cb_1 = button("cb_1");
    cb_4 = ui::named(new QPushButton(QStringLiteral("reset"), this), "cb_4");
    cb_4->hide();

    gb_2 = ui::make<QGroupBox>(this, "gb_2");
    ui::setTypeSize(gb_2, 10, QFont::Bold);
    st_2 = caption(this, "st_2");
    st_11 = value(this, "st_11");
    st_1 = caption(this, "st_1");
    st_12 = value(this, "st_12");
    st_7 = caption(this, "st_7");
    st_14 = value(this, "st_14");
    st_5 = caption(this, "st_5");
    st_15 = value(this, "st_15");
    st_3 = caption(this, "st_3");
    st_13 = value(this, "st_13");
    st_6 = caption(this, "st_6");
    st_16 = value(this, "st_16");
    st_8 = caption(this, "st_8");
    st_17 = value(this, "st_17");
    ui::setTextColour(st_17, kRed);
    st_9 = caption(this, "st_9");
    st_18 = value(this, "st_18");
    st_10 = caption(this, "st_10");
    st_19 = value(this, "st_19");
    st_20 = caption(this, "st_20");
    ui::setTextColour(st_20, QColor(128, 0, 0));
    st_20->setWordWrap(true);

    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    st_4 = ui::make<QLabel>(this, "st_4");
    st_4->setFrameShape(QFrame::Box);
    st_4->setAutoFillBackground(true);
    st_4->setBackgroundRole(QPalette::Mid);
    st_30 = caption(this, "st_30");
    QFont heading = st_30->font();
    heading.setBold(true);
    st_30->setFont(heading);
    dw_1 = grid(this, "dw_1", m_edition.roomsHeaders);
    dw_1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t_1 = ui::make<QLabel>(dw_1, "t_1");
    ui::setTextColour(t_1, kValueColour);

    gb_3 = ui::make<QGroupBox>(this, "gb_3");
    dw_2 = grid(this, "dw_2", m_edition.staysHeaders);
    dw_2->setSortingEnabled(false);
    dw_3 = grid(this, "dw_3", m_edition.chargesHeaders);
    for (QTableWidget *list : {dw_2, dw_3})
        list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);

    st_28 = caption(this, "st_28");
    sle_3 = sum("sle_3");
    st_26 = caption(this, "st_26");
    sle_1 = sum("sle_1");
    st_27 = caption(this, "st_27");
    sle_2 = sum("sle_2");
    st_29 = caption(this, "st_29");
    sle_4 = sum("sle_4");
    st_23 = ui::make<QLabel>(this, "st_23");
    st_23->setFrameShape(QFrame::Box);
    QFont total = st_23->font();
    total.setBold(true);
    total.setPointSize(11);
    st_23->setFont(total);
    ui::setTextColour(st_23, kRed);
    st_24 = caption(this, "st_24");
    em_1 = ui::make<nvo_color_editmask>(this, "em_1");
    em_1->setMask(nvo_color_editmask::MaskType::Numeric, QStringLiteral("###,###,###.00"));
    em_1->setDisplayOnly(true);
    em_1->setAlignment(Qt::AlignCenter);
    st_25 = caption(this, "st_25");
    if (st_25->text().isEmpty())
        st_25->hide();

    cbx_3 = box("cbx_3");
    cbx_1 = box("cbx_1");
    // Ticked by the load only: the operator cannot toggle it.
    cbx_1->setAttribute(Qt::WA_TransparentForMouseEvents);
    cbx_1->setFocusPolicy(Qt::NoFocus);
    cbx_2 = box("cbx_2");
    cbx_4 = box("cbx_4");
    sle_5 = ui::make<nvo_color_singlelineedit>(this, "sle_5");
    sle_5->setEnabled(false);
    cb_5 = ui::make<QPushButton>(this, "cb_5");
    cb_5->setText(m_edition.caption(QStringLiteral("cb_5")));
    cb_5->setAutoDefault(false);
    cb_2 = button("cb_2");
    cb_3 = button("cb_3");
    cb_3->setCancel(true);
    ui::setTypeSize({cb_2, cb_3}, 9);
    ui::setTypeSize(cb_1, 9, QFont::Bold);
    ui::setTypeSize(em_1, 11, QFont::Bold);
    st_31 = caption(this, "st_31");
    ui::setTextColour(st_31, kValueColour);
    if (!m_edition.showsPriceNote)
        st_31->hide();
    ole_1 = ui::make<ole_skin>(this, "ole_1");
}

void w_trans_pay::layOut()
{
    // The design's places, in its units; the two editions share them.
    struct Place {
        QWidget *control;
        int x, y, width, height;
    };
    const Place places[] = {
        {cb_5, 315, 1748, 453, 88},   {sle_5, 2738, 1664, 430, 84}, {cbx_4, 1879, 1652, 850, 76},
        {cbx_3, 2025, 1564, 315, 60}, {st_30, 1979, 100, 549, 60},  {ole_1, 754, 8, 1317, 768},
        {st_29, 2267, 1392, 466, 60}, {sle_4, 2738, 1392, 430, 84}, {sle_3, 320, 1392, 421, 84},
        {st_28, 32, 1392, 261, 60},   {dw_3, 1696, 776, 1463, 560}, {sle_2, 1870, 1392, 398, 84},
        {sle_1, 1047, 1392, 416, 84}, {st_27, 1504, 1392, 352, 60}, {st_26, 741, 1392, 293, 60},
        {cb_4, 727, 60, 224, 72},     {cb_3, 1769, 1748, 334, 88},  {cb_2, 1051, 1748, 334, 88},
        {cbx_2, 2770, 1564, 393, 60}, {cbx_1, 2405, 1564, 334, 60}, {st_25, 1925, 1580, 69, 60},
        {em_1, 1225, 1552, 686, 96},  {st_24, 750, 1576, 471, 60},  {st_23, 32, 1556, 695, 80},
        {dw_2, 59, 776, 1586, 560},   {cb_1, 78, 56, 411, 96},      {st_19, 1399, 556, 494, 60},
        {st_18, 517, 556, 517, 60},   {st_17, 1509, 436, 393, 64},  {st_16, 759, 436, 503, 64},
        {st_15, 1376, 300, 517, 64},  {st_14, 539, 304, 549, 64},   {st_13, 219, 436, 187, 64},
        {st_12, 1074, 168, 823, 64},  {st_11, 375, 168, 338, 60},   {st_10, 1038, 556, 343, 60},
        {st_9, 82, 556, 439, 60},     {st_8, 1271, 436, 233, 60},   {st_7, 82, 300, 439, 60},
        {st_6, 411, 436, 338, 60},    {st_5, 1083, 300, 274, 60},   {st_3, 82, 436, 128, 60},
        {st_2, 82, 168, 283, 60},     {st_1, 736, 168, 320, 60},    {st_4, 1970, 180, 1189, 504},
        {gb_1, 1938, 68, 1243, 644},  {gb_2, 37, 68, 1893, 640},    {gb_3, 32, 712, 3145, 652},
        {dw_1, 1970, 160, 1175, 520},
    };
    for (const Place &p : places)
        p.control->setGeometry(units::rect(p.x, p.y, p.width, p.height));
    // Frames under what they frame, the backdrop under the list.
    for (QWidget *frame : std::initializer_list<QWidget *>{gb_1, gb_2, gb_3})
        frame->lower();
    st_4->stackUnder(dw_1);

    // A caption or box whose text its place would cut grows, and what stands right of it moves;
    // so does the registration time.
    QList<text_room::Need> needs{{st_14, ui::dateTimeWidth(st_14->font())}};
    for (QWidget *text : std::initializer_list<QWidget *>{st_2, st_1, st_7, st_5, st_3, st_6, st_8, st_9, st_10, st_28,
                                                          st_26, st_27, st_29, st_24, st_25, cbx_3, cbx_1, cbx_2, cbx_4})
        needs.append({text, text->sizeHint().width()});
    text_room::grow(this, needs);

    // What the design does not place: the sign-bill note in the guest panel under its last row,
    // the price note across the window's foot under the buttons, and dw_1's count line at its
    // own foot.
    st_20->setGeometry(units::rect(82, 616, 1893 - 2 * (82 - 37), 68 + 640 - 616));
    st_31->setGeometry(units::rect(32, 1836, 3145, 2052 - 1836));
    ui::setFootText(dw_1, t_1);
}

void w_trans_pay::orderTabs()
{
    for (QCheckBox *box : {cbx_2, cbx_3, cbx_4})
        box->setFocusPolicy(Qt::ClickFocus);
    ui::setTabOrder({dw_1, cb_1, dw_2, dw_3, sle_2, sle_1, em_1, sle_5, sle_4, sle_3, cb_2, cb_5, cb_3});
}

void w_trans_pay::connectControls()
{
    connect(cb_4, &QPushButton::clicked, this, &w_trans_pay::load);
    connect(cb_1, &QPushButton::clicked, this, &w_trans_pay::chooseGuest);
    connect(cb_3, &QPushButton::clicked, this, &SheetWindow::closeLater);
    connect(cb_5, &QPushButton::clicked, this, &w_trans_pay::payJointly);
    connect(cb_2, &QPushButton::clicked, this, [this] { post(m_bill.toRequest()); });
    connect(cbx_2, &QCheckBox::clicked, this, [this](bool ticked) { act([this, ticked] { m_bill.tickRunAway(ticked); }); });
    connect(cbx_3, &QCheckBox::clicked, this, [this](bool ticked) { act([this, ticked] { m_bill.tickBankCard(ticked); }); });
    connect(cbx_4, &QCheckBox::clicked, this, [this](bool ticked) { act([this, ticked] { m_bill.tickStoredValue(ticked); }); });
    connect(sle_5, &QLineEdit::textEdited, this, [this](const QString &card) { m_bill.typeStoredValueCard(card); });
    connect(dw_2->horizontalHeader(), &QHeaderView::sectionClicked, this, &w_trans_pay::sortStays);
    connect(dw_2, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_rendering && item->column() == kPaymoneyColumn)
            correctStay(item->row());
    });
    connect(dw_3, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_rendering && item->column() > 0)
            correctCharge(item->row(), item->column());
    });
}

// --- opening and closing -------------------------------------------------------------------------

void w_trans_pay::onOpen()
{
    ole_1->hide();
    skin_loading::load(this, ole_1);
    skin_loading::showFramedCaptions(skin::enabled(), {{gb_1, st_30, m_edition.caption(QStringLiteral("gb_1"))}});
    if (tavrinel().g_ykt == 0) {
        cbx_4->hide();
        sle_5->hide();
    }
    cb_4->click();
    // A copy opened earlier gives way to this one, which shows the guest handed over now.
    // (Each opening closes the one before it, so there is at most one.)
    if (QWidget *older = windows::find(objectName()); older && older != this)
        older->close();
    centre();
}

void w_trans_pay::onClose()
{
    handover::handToSettlement(QString(), QString());
    handover::handToRegistration(QString(), QString());
    for (const QString &board : m_edition.boards)
        windows::raiseClicked(board, QStringLiteral("cb_3"));  // the board refreshes itself
}

// --- the guest -----------------------------------------------------------------------------------

void w_trans_pay::load()
{
    const Handover &handed = handover::current();
    const QString group = property(kMergedBillProperty).toString();
    act([&] { m_bill.load(handed.userid_leavetopay, handed.username_leavetopay, group); });
    if (m_bill.groupListShown())
        windows::openByNameWithParm(QString::fromLatin1(names::w_bzlb), m_bill.guest());
}

void w_trans_pay::chooseGuest()
{
    handover::setFinderSelector(3);
    windows::openByName(QString::fromLatin1(m_edition.finder));
}

// --- the payment ---------------------------------------------------------------------------------

void w_trans_pay::payJointly()
{
    bool may = false;
    act([&] { may = m_bill.mayPayJointly(); });
    if (!may)
        return;
    windows::openByNameWithParm(QString::fromLatin1(names::w_lhjz), m_bill.total().toPlain());
    const QVariant answer = message().powerObjectParm;
    if (!answer.canConvert<settlement::JointParts>())
        return;
    post(m_bill.toRequest(answer.value<settlement::JointParts>()));
}

void w_trans_pay::post(std::optional<settlement::Request> request)
{
    if (m_posting || !request)
        return;
    // The merged bill as it stands now: check-out sets it after opening this window.
    request->mergedBill = property(kMergedBillProperty).toString();
    m_posting = true;
    cb_2->setEnabled(false);
    const settlement::Outcome outcome = settlement::settle(*request, *this);
    m_posting = false;
    cb_2->setEnabled(m_bill.loaded());
    finish(*request, outcome);
}

void w_trans_pay::finish(const settlement::Request &request, const settlement::Outcome &outcome)
{
    using Kind = settlement::Outcome::Kind;
    switch (outcome.kind) {
    case Kind::NotLoaded:
    case Kind::Declined:
        return;
    case Kind::Refused:
    case Kind::Failed:
        msg::messageBox(outcome.title, outcome.text, outcome.icon);
        if (outcome.focus == settlement::Outcome::Focus::CardNumber && sle_5->isEnabled())
            sle_5->setFocus();
        return;
    case Kind::Settled:
        break;
    }
    if (outcome.askToPrint) {
        if (msg::messageBox(outcome.title, outcome.text, msg::Icon::Question, msg::Buttons::YesNo) == 1)
            printVoucher(request, outcome.voucher);
    } else {
        msg::messageBox(outcome.title, outcome.text);
    }
    for (const settlement::Notice &notice : outcome.notices)
        msg::messageBox(notice.title, notice.text, notice.error ? msg::Icon::StopSign : msg::Icon::Information);
    if (outcome.next) {
        msg::messageBox(settlement::kMergedTitle, settlement::nextMemberText(*outcome.next));
        handover::handToSettlement(outcome.next->guest, outcome.next->name);
        windows::raiseClicked(objectName(), QStringLiteral("cb_4"), windows::Raise::Queued);
        return;
    }
    closeLater();
}

void w_trans_pay::printVoucher(const settlement::Request &request, const settlement::VoucherAmounts &amounts)
{
    str_print_bill_parm parm;
    parm.nameid = request.guestName;
    parm.userid = request.guest;
    // The voucher style: 0 the settlement voucher, anything else the itemised bill per room.
    if (tavrinel().g_print != 0) {
        parm.dwid = QString::fromLatin1(m_edition.itemisedLayout);
        windows::openByNameWithParm(QString::fromLatin1(m_edition.itemisedBill), QVariant::fromValue(parm));
        return;
    }
    parm.dwid = QString::fromLatin1(kSettlementVoucher);
    parm.settlement.room = amounts.room;
    parm.settlement.telephone = amounts.telephone;
    parm.settlement.dining = amounts.dining;
    parm.settlement.sundry = amounts.sundry;
    parm.settlement.total = amounts.total;
    parm.settlement.deposit = amounts.deposit;
    parm.settlement.paidInCash = amounts.paidInCash();
    if (request.kind == settlement::PaymentKind::Joint) {
        parm.settlement.cash = amounts.cash;
        parm.settlement.signBill = amounts.signBill;
        parm.settlement.bankCard = amounts.bankCard;
    }
    windows::openByNameWithParm(QString::fromLatin1(m_edition.voucher), QVariant::fromValue(parm));
}

bool w_trans_pay::confirmRunAway(const QString &title, const QString &text)
{
    return msg::messageBox(title, text, msg::Icon::Question, msg::Buttons::YesNo) == 1;
}

bool w_trans_pay::confirmCard(const QString &card, const QString &text, bool passwordRequired)
{
    // The card notice is Chinese, title too, in both editions; only a refused password speaks English.
    msg::messageBox(settlement::kNoteTitle, text);
    if (!passwordRequired)
        return true;
    message().clear();
    windows::openByNameWithParm(QString::fromLatin1(names::w_hymm), card);
    return message().stringParm == stored_value::kPasswordConfirmed;
}

// --- corrections ---------------------------------------------------------------------------------

void w_trans_pay::correctStay(int row)
{
    if (row < 0 || row >= m_stayRows.size())
        return;
    const qint64 historyId = m_bill.stays()[m_stayRows[row]].historyId;
    const QString typed = dw_2->item(row, kPaymoneyColumn)->text();
    act([&] { m_bill.correctRoomCharge(historyId, typed); });
}

void w_trans_pay::sortStays(int column)
{
    // As the sorting lists do: ascending first, the same heading again flips the order.
    m_staysAscending = column == m_staysSortColumn ? !m_staysAscending : true;
    m_staysSortColumn = column;
    dw_2->horizontalHeader()->setSortIndicatorShown(true);
    dw_2->horizontalHeader()->setSortIndicator(column, m_staysAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    m_rendering = true;
    renderLists();
    m_rendering = false;
}

void w_trans_pay::correctCharge(int row, int column)
{
    if (row < 0 || row >= m_bill.otherCharges().size() || column < 1 || column > 3)
        return;
    const QString room = m_bill.otherCharges()[row].room;
    const QString typed = dw_3->item(row, column)->text();
    act([&] { m_bill.correctOtherCharge(room, kChargeColumns[column - 1], typed); });
}

// --- showing the bill ----------------------------------------------------------------------------

void w_trans_pay::act(const std::function<void()> &step)
{
    step();
    render();
    for (const bill::Prompt &prompt : m_bill.takeMessages())
        msg::messageBox(prompt.title, prompt.text, iconOf(prompt.title));
}

void w_trans_pay::render()
{
    m_rendering = true;
    const std::optional<bill::GuestPanel> &panel = m_bill.panel();
    const bill::GuestPanel shown = panel.value_or(bill::GuestPanel());
    st_11->setText(shown.number);
    st_12->setText(shown.name);
    st_13->setText(shown.sex);
    st_14->setText(shown.registered);
    st_15->setText(shown.guestType);
    st_16->setText(m_bill.paymentText());
    st_17->setText(shown.deposit);
    st_18->setText(shown.signUnit);
    st_19->setText(shown.signer);
    for (QLabel *label : {st_9, st_10, st_18, st_19})
        label->setVisible(shown.signBillShown);

    renderLists();
    t_1->setText(m_bill.roomsNote());
    sle_3->setText(m_bill.roomCharges().toPlain());
    sle_1->setText(m_bill.dining().toPlain());
    sle_2->setText(m_bill.telephone().toPlain());
    sle_4->setText(m_bill.sundry().toPlain());
    st_23->setText(m_bill.totalLine());
    // The total and the charge lists grow where their texts would be cut, and what stands right
    // of them moves.
    text_room::grow(this, {{st_23, st_23->sizeHint().width()}, {dw_2, columnsWidth(dw_2)}, {dw_3, columnsWidth(dw_3)}});
    const bill::Ticks &ticks = m_bill.ticks();
    em_1->setText(ticks.signBill ? QStringLiteral("-") + shown.deposit : m_bill.amountToCollect().toPlain());
    em_1->setTextColor(m_bill.amountRed() ? kRedText : kBlackText);
    em_1->setEnabled(m_bill.amountEnabled());
    cbx_1->setChecked(ticks.signBill);
    cbx_1->setEnabled(m_bill.signBillEnabled());
    cbx_2->setChecked(ticks.runAway);
    cbx_3->setChecked(ticks.bankCard);
    cbx_4->setChecked(ticks.storedValue);
    if (sle_5->text() != m_bill.storedValueCard())
        sle_5->setText(m_bill.storedValueCard());
    sle_5->setEnabled(m_bill.cardFieldEnabled());
    const bool editable = m_bill.chargesEditable();
    dw_2->setEnabled(editable);
    dw_3->setEnabled(editable);
    cb_2->setEnabled(m_bill.loaded() && !m_posting);
    m_rendering = false;
}

void w_trans_pay::renderLists()
{
    dw_1->setRowCount(int(m_bill.roomsInHouse().size()));
    for (int row = 0; row < m_bill.roomsInHouse().size(); ++row) {
        const bill_data::RoomInHouse &room = m_bill.roomsInHouse()[row];
        dw_1->setItem(row, 0, cell(room.room));
        dw_1->setItem(row, 1, cell(room.checkIn.toString(kWholeTimeFormat)));
        dw_1->setItem(row, 2, cell(QString::number(room.plannedDays)));
    }

    QStringList headers = m_edition.staysHeaders;
    headers[3] = m_edition.language == settlement::Language::English && !m_bill.monthly() ? headers[3] : m_bill.daysHeader();
    dw_2->setHorizontalHeaderLabels(headers);
    const QList<bill_data::Stay> &stays = m_bill.stays();
    m_stayRows.clear();
    for (int i = 0; i < stays.size(); ++i)
        m_stayRows << i;
    if (m_staysSortColumn >= 0) {
        // Ascending or descending by the column clicked; equal values keep the bill's order.
        const auto less = [this, &stays](int a, int b) {
            const bill_data::Stay &x = stays[a];
            const bill_data::Stay &y = stays[b];
            switch (m_staysSortColumn) {
            case 0: return text::toGbk(x.room) < text::toGbk(y.room);
            case 1: return x.checkIn < y.checkIn;
            case 2: return x.checkOut < y.checkOut;
            case 3: return x.daysStayed < y.daysStayed;
            default: return x.due < y.due;
            }
        };
        std::stable_sort(m_stayRows.begin(), m_stayRows.end(),
                         [&](int a, int b) { return m_staysAscending ? less(a, b) : less(b, a); });
    }
    dw_2->setRowCount(int(stays.size()));
    for (int row = 0; row < stays.size(); ++row) {
        const bill_data::Stay &stay = stays[m_stayRows[row]];
        dw_2->setItem(row, 0, cell(stay.room));
        dw_2->setItem(row, 1, cell(stay.checkIn.toString(kTimeFormat)));
        dw_2->setItem(row, 2, cell(stay.checkOut.toString(kTimeFormat)));
        dw_2->setItem(row, 3, cell(QString::number(stay.daysStayed, 'f', 1)));
        dw_2->setItem(row, kPaymoneyColumn, cell(stay.due.toPlain(), true));
    }

    dw_3->setRowCount(int(m_bill.otherCharges().size()));
    for (int row = 0; row < m_bill.otherCharges().size(); ++row) {
        const settlement::OtherCharges &charges = m_bill.otherCharges()[row];
        dw_3->setItem(row, 0, cell(charges.room));
        dw_3->setItem(row, 1, cell(charges.telephone.toPlain(), true));
        dw_3->setItem(row, 2, cell(charges.dining.toPlain(), true));
        dw_3->setItem(row, 3, cell(charges.sundry.toPlain(), true));
    }
}
