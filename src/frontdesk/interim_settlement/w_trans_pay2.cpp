/*
 * Settles chosen checked-out rooms of one guest, or writes the guest off as run away. Loading
 * takes the guest from the hand-over, reads the bill and puts its lines in the left list;
 * double-clicks move whole lines between the left and the chosen list, and the total follows the
 * chosen one. Confirming sends the chosen lines with the payment kind to interim::post, or, when
 * the run-away box is ticked, only the guest to interim::writeOff. m_bill marks a loaded guest:
 * without it nothing can be posted.
 */
#include "frontdesk/interim_settlement/w_trans_pay2.h"

#include "frontdesk/guest_finder/names.h"
#include "frontdesk/interim_settlement/names.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "frontdesk/settlement/settlement_data.h"
#include "hotel/handover.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/list_foot.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/type_size.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>

namespace {

using settlement::PaymentKind;

const QColor kValueColour(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kDarkRed(128, 0, 0);
constexpr long kRedText = 255;  // RGB(255, 0, 0) as the edits take it
constexpr long kBlackText = 0;
constexpr int kFinderSelector = 6;
const QString kRoomsCaption = QStringLiteral("仍然未退房间");
const QString kChooseGuest = QStringLiteral("请选择所要结账的客人");
const QStringList kLineHeaders{QStringLiteral("房间名称"), QStringLiteral("客房费"), QStringLiteral("电话费"),
                               QStringLiteral("餐饮费"), QStringLiteral("杂费")};

// Rows are read-only and selected whole, since a double-click anywhere in a row is meant for the
// whole line.
QTableWidget *grid(QWidget *parent, const char *name, const QStringList &headers)
{
    auto *table = ui::make<QTableWidget>(parent, name);
    table->setColumnCount(int(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// The row must already exist, so callers set the row count first. The table owns the new items and
// deletes those they replace.
void setRow(QTableWidget *table, int row, const QStringList &cells)
{
    for (int column = 0; column < cells.size(); ++column)
        table->setItem(row, column, new QTableWidgetItem(cells[column]));
}

QString totalLine(Money total)
{
    return QStringLiteral("金额合计￥") + settlement::plainAmount(total) + QStringLiteral("元");
}

} // namespace

w_trans_pay2::w_trans_pay2(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_trans_pay2), parent)
{
    setWindowTitle(QStringLiteral("中途结帐"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(units::toPixelsX(2802), units::toPixelsY(1988));
    // The controls must exist before they are placed, and both steps must be over before the
    // signals are connected.
    build();
    layOut();
    connect(cb_4, &QPushButton::clicked, this, &w_trans_pay2::load);
    connect(cb_1, &QPushButton::clicked, this, &w_trans_pay2::chooseGuest);
    connect(cb_3, &QPushButton::clicked, this, &SheetWindow::closeLater);
    connect(cb_2, &QPushButton::clicked, this, &w_trans_pay2::post);
    // Qt emits clicked for the operator's click but not for setChecked, so clear can untick the
    // boxes without running these handlers.
    connect(cbx_3, &QCheckBox::clicked, this, &w_trans_pay2::tickBankCard);
    connect(cbx_2, &QCheckBox::clicked, this, &w_trans_pay2::tickRunAway);
    connect(dw_4, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { move(true, row); });
    connect(dw_5, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { move(false, row); });
}

void w_trans_pay2::build()
{
    const auto value = [](QWidget *parent, const char *name) {
        QLabel *label = ui::make<QLabel>(parent, name);
        ui::setTextColour(label, kValueColour);
        return label;
    };
    const auto button = [this](const char *name, const QString &caption) {
        return ui::named(new uo_commandbutton(caption, this), name);
    };
    const auto sum = [this](const char *name) {
        auto *edit = ui::make<nvo_color_singlelineedit>(this, name);
        edit->setDisplayOnly(true);
        edit->hide();
        return edit;
    };
    const auto hidden = [this](const char *name, const QString &caption) {
        QLabel *label = ui::label(this, name, caption);
        label->hide();
        return label;
    };

    cb_1 = button("cb_1", QStringLiteral("选择客人"));
    QFont bold = cb_1->font();
    bold.setBold(true);
    cb_1->setFont(bold);
    // Never visible to the operator; its click signal is the way into load, and onOpen uses it for
    // the first guest.
    cb_4 = ui::named(new QPushButton(QStringLiteral("reset"), this), "cb_4");
    cb_4->hide();

    gb_2 = ui::make<QGroupBox>(this, "gb_2");
    ui::setTypeSize(gb_2, 10, QFont::Bold);
    // The panel's texts stand beside its frame, not in it, and keep the window's type.
    auto *guest = new QWidget(this);  // their rows, laid across the panel (layOut)
    st_2 = ui::label(guest, "st_2", QStringLiteral("客人编号"));
    st_11 = value(guest, "st_11");
    st_1 = ui::label(guest, "st_1", QStringLiteral("客人姓名"));
    st_12 = value(guest, "st_12");
    st_7 = ui::label(guest, "st_7", QStringLiteral("登记时间"));
    st_14 = value(guest, "st_14");
    st_5 = ui::label(guest, "st_5", QStringLiteral("客人类型"));
    st_15 = value(guest, "st_15");
    st_3 = ui::label(guest, "st_3", QStringLiteral("性别"));
    st_13 = value(guest, "st_13");
    st_6 = ui::label(guest, "st_6", QStringLiteral("付费方式"));
    st_16 = value(guest, "st_16");
    st_8 = ui::label(guest, "st_8", QStringLiteral("预付款额"));
    st_17 = value(guest, "st_17");
    ui::setTextColour(st_17, kRed);
    st_9 = ui::label(guest, "st_9", QStringLiteral("签单部门"));
    st_18 = value(guest, "st_18");
    st_10 = ui::label(guest, "st_10", QStringLiteral("签单人"));
    st_19 = value(guest, "st_19");
    st_20 = ui::label(this, "st_20", QStringLiteral("签单的客人在本过程中只须确认应结款数字，无须支付现金"));
    ui::setTextColour(st_20, kDarkRed);

    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    st_4 = ui::make<QLabel>(this, "st_4");
    st_4->setFrameShape(QFrame::Box);
    st_4->setAutoFillBackground(true);
    st_4->setBackgroundRole(QPalette::Mid);
    st_30 = ui::label(this, "st_30", kRoomsCaption);
    QFont caption = st_30->font();
    caption.setBold(true);
    st_30->setFont(caption);
    dw_1 = grid(this, "dw_1", {QStringLiteral("房间名称"), QStringLiteral("入住时间"), QStringLiteral("预住天数")});
    t_1 = ui::make<QLabel>(dw_1, "t_1");
    ui::setTextColour(t_1, kValueColour);
    dw_2 = grid(this, "dw_2", {QStringLiteral("房间名称"), QStringLiteral("入住时间"), QStringLiteral("退房时间"),
                               QStringLiteral("入住天数"), QStringLiteral("客房费")});
    dw_2->hide();
    dw_3 = grid(this, "dw_3", {QStringLiteral("电话费"), QStringLiteral("餐饮费"), QStringLiteral("杂费"),
                               QStringLiteral("房间名称")});
    dw_3->hide();

    gb_3 = ui::make<QGroupBox>(this, "gb_3");
    st_31 = ui::label(this, "st_31", QStringLiteral("未结费用"));
    dw_4 = grid(this, "dw_4", kLineHeaders);
    st_32 = ui::label(this, "st_32", QStringLiteral("预结费用"));
    dw_5 = grid(this, "dw_5", kLineHeaders);

    st_28 = hidden("st_28", QStringLiteral("客房入住费用"));
    sle_3 = sum("sle_3");
    st_26 = hidden("st_26", QStringLiteral("餐饮账单费用"));
    sle_1 = sum("sle_1");
    st_27 = hidden("st_27", QStringLiteral("电话账单费用"));
    sle_2 = sum("sle_2");
    st_29 = hidden("st_29", QStringLiteral("杂费账单费用"));
    sle_4 = sum("sle_4");

    st_23 = ui::make<QLabel>(this, "st_23");
    st_23->setFrameShape(QFrame::Box);
    QFont total = st_23->font();
    total.setBold(true);
    total.setPointSize(11);
    st_23->setFont(total);
    ui::setTextColour(st_23, kRed);
    st_23->setMinimumWidth(units::toPixelsX(818));
    st_24 = ui::label(this, "st_24", QStringLiteral("收取金额"));
    em_1 = ui::make<nvo_color_editmask>(this, "em_1");
    em_1->setMask(nvo_color_editmask::MaskType::Numeric, QStringLiteral("###,###,###.00"));
    em_1->setDisplayOnly(true);
    em_1->setFont(total);
    em_1->setMinimumWidth(units::toPixelsX(530));
    st_25 = ui::label(this, "st_25", QStringLiteral("元"));
    cbx_3 = ui::make<QCheckBox>(this, "cbx_3");
    cbx_3->setText(QStringLiteral("银行卡"));
    cbx_1 = ui::make<QCheckBox>(this, "cbx_1");
    cbx_1->setText(QStringLiteral("签单"));
    // Ticked by the load only: the operator cannot toggle it.
    cbx_1->setAttribute(Qt::WA_TransparentForMouseEvents);
    cbx_1->setFocusPolicy(Qt::NoFocus);
    cbx_2 = ui::make<QCheckBox>(this, "cbx_2");
    cbx_2->setText(QStringLiteral("客人逃账"));
    cbx_2->hide();
    cb_2 = button("cb_2", QStringLiteral("确认(&Y)"));
    cb_3 = button("cb_3", QStringLiteral("取消(&N)"));
    cb_3->setCancel(true);
    st_33 = ui::label(this, "st_33", QStringLiteral("注：中途结帐可对已退房的那部分费用进行先结帐"));
    ui::setTextColour(st_33, kValueColour);
    ole_1 = ui::make<ole_skin>(this, "ole_1");
}

void w_trans_pay2::layOut()
{
    // The design gives the guest panel's rows their lines (y 168, 264, 360, 456) but no places
    // across: each row lays its captions and values from the panel's inner edge, one after the
    // other.
    QWidget *guestRows = st_2->parentWidget();
    // Four lines of 96 units make the 384 units of height: they start at 168, 264, 360 and 456.
    // The rows' parent widget was created in build, so it is reached through one of its labels.
    guestRows->setGeometry(units::rect(78, 168, 1481 - 78, 4 * 96));
    auto *guest = new QGridLayout(guestRows);
    guest->setContentsMargins(0, 0, 0, 0);
    guest->setVerticalSpacing(0);
    const QList<QLabel *> rows[] = {{st_2, st_11, st_1, st_12},
                                    {st_7, st_14, st_5, st_15},
                                    {st_3, st_13, st_6, st_16, st_8, st_17},
                                    {st_9, st_18, st_10, st_19}};
    for (int line = 0; line < 4; ++line) {
        auto *row = new QHBoxLayout;
        for (QLabel *label : rows[line])
            row->addWidget(label, 0, Qt::AlignTop);
        // The stretch takes the spare width, which keeps captions and values together at the left
        // whatever their length.
        row->addStretch();
        guest->addLayout(row, line, 0);
        // The last line is hidden for a guest without a sign bill, and a hidden label takes no
        // room in a layout. The fixed minimum keeps the line's height, so the other lines do not
        // move.
        guest->setRowMinimumHeight(line, units::toPixelsY(96));
    }

    // Where the design gives a place but no size, the control is as large as its text asks.
    const auto at = [](QWidget *control, int x, int y) {
        // The empty rectangle serves only to turn design units into a pixel position; the size
        // comes from the control's own hint.
        control->setGeometry(QRect(units::rect(x, y, 0, 0).topLeft(), control->sizeHint()));
    };
    gb_2->setGeometry(units::rect(41, 76, 1440, 480));
    // On the panel's upper edge. The design gives it a place only: it is the settlement window's
    // button at the same place, as large.
    cb_1->setGeometry(units::rect(78, 56, 411, 96));
    at(st_20, 41, 624);
    gb_1->setGeometry(units::rect(1518, 68, 1243, 644));
    at(st_30, 1559, 100);
    st_4->setGeometry(units::rect(1550, 180, 1175, 504));
    dw_1->setGeometry(units::rect(1541, 160, 1175, 520));
    gb_3->setGeometry(units::rect(23, 720, 2729, 744));
    at(st_31, 46, 756);
    dw_4->setGeometry(units::rect(46, 820, 1312, 604));
    at(st_32, 1403, 752);
    dw_5->setGeometry(units::rect(1403, 820, 1317, 604));

    // The payment row, centred on one line: the design places the total, the amount and the
    // boxes across; the captions fill the room between them.
    constexpr int kLine = 1564;  // the amount field's middle
    const auto onLine = [](QWidget *control, int x, int width) {  // x in units, width in pixels
        const int height = control->sizeHint().height();
        // Half the control's height is taken off the line's position: a box 20 pixels high starts
        // 10 pixels above it. Controls of different heights therefore share one middle.
        control->setGeometry(units::toPixelsX(x), units::toPixelsY(kLine) - height / 2, width, height);
    };
    // The pieces meet edge to edge: the total ends at 32 + 818 = 850, where the caption starts;
    // the caption ends at 1120, where the amount starts; and the amount ends at 1120 + 530 = 1650,
    // where its unit starts. A change to one width means changing its neighbour too.
    st_23->setGeometry(units::rect(32, kLine - 40, 818, 80));
    em_1->setGeometry(units::rect(1120, kLine - 48, 530, 96));
    onLine(st_24, 850, units::toPixelsX(1120 - 850));
    onLine(st_25, 1650, units::toPixelsX(1810 - 1650));
    for (const auto &[box, x] : {std::pair<QCheckBox *, int>{cbx_3, 1810}, {cbx_1, 2130}, {cbx_2, 2450}})
        onLine(box, x, box->sizeHint().width());
    cb_2->place(645, 1668, 320, 88);
    cb_3->place(1678, 1668, 320, 88);
    at(st_33, 32, 1796);

    // Frames under what they frame; the backdrop under the list; the button over the frame.
    for (QWidget *frame : {static_cast<QWidget *>(gb_1), static_cast<QWidget *>(gb_2), static_cast<QWidget *>(gb_3)})
        frame->lower();
    // This has to follow the lowering of the frames. All of these are children of the window, so
    // their stacking order alone decides which one is seen where they overlap.
    st_4->stackUnder(dw_1);
    cb_1->raise();

    // The count line is dw_1's own text, at its foot.
    ui::setFootText(dw_1, t_1);
}

// --- opening and closing -------------------------------------------------------------------------

void w_trans_pay2::onOpen()
{
    skin_loading::loadWithFramedCaptions(this, ole_1, {{gb_1, st_30, kRoomsCaption}});
    cb_4->hide();
    dw_3->hide();
    // The click runs load at once, so the guest is on show, or the failure reported, before the
    // window is centred.
    cb_4->click();
    centre();
}

void w_trans_pay2::onClose()
{
    // Both hand-overs are given an empty number and name as the window goes; load takes an empty
    // number or name as no guest and stops after clearing.
    handover::handToSettlement(QString(), QString());
    handover::handToRegistration(QString(), QString());
}

// --- the guest -----------------------------------------------------------------------------------

void w_trans_pay2::clear()
{
    for (auto *sum : {sle_1, sle_2, sle_3, sle_4})
        sum->setText(QStringLiteral("0"));
    for (QLabel *label : {st_11, st_12, st_13, st_14, st_15, st_16, st_17, st_18, st_19})
        label->clear();
    // The sign-bill captions and values start hidden for each guest, and load shows them again
    // only when the registration pays by sign bill.
    for (QLabel *label : {st_9, st_10, st_18, st_19})
        label->hide();
    cbx_3->setChecked(false);
    cbx_1->setChecked(false);
    cbx_2->setChecked(false);
    // Called directly because unticking sends no click. It enables the amount field and the
    // sign-bill box again, which the run-away tick, or for the field an earlier sign-bill guest,
    // may have disabled; with false it shows no warning.
    tickRunAway(false);
    t_1->setText(kChooseGuest);
    // Nothing of an earlier guest stays to be settled for this one.
    m_bill.reset();
    m_left.clear();
    m_chosen.clear();
    // Both lists are drawn and summed only after they were emptied, so the grids and the total
    // agree with them. m_kind keeps its old value, which does no harm as it is used only while
    // m_bill is set.
    renderLines();
    showTotal();
}

void w_trans_pay2::load()
{
    // The handed guest is remembered before the window is cleared, and stays remembered even if
    // the reading fails. Whether a bill is loaded must therefore be judged by m_bill and not by
    // m_guest.
    const Handover &handed = handover::current();
    m_guest = handed.userid_leavetopay;
    m_name = handed.username_leavetopay;
    clear();
    if (m_guest.isEmpty() || m_name.isEmpty())
        return;

    Transaction &t = db::sqlca();
    interim::BillRead read = interim::readBill(t, m_guest, m_name);
    // Ends the transaction of the reads before any message box can open, so none is held while the
    // operator reads the text.
    t.rollback();
    if (!read.bill) {
        msg::messageBox(interim::kErrorTitle, interim::kReadFailed + QLatin1Char('\n') + read.failure, msg::Icon::StopSign);
        // Confirming stays disabled until a later load succeeds.
        cb_2->setEnabled(false);
        return;
    }
    cb_2->setEnabled(true);
    m_bill = std::move(*read.bill);
    const bill_data::Guest &guest = m_bill->guest;
    st_11->setText(m_guest);
    st_12->setText(m_name);
    st_13->setText(guest.sex == 1 ? QStringLiteral("男") : QStringLiteral("女"));
    st_14->setText(guest.registered.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    st_15->setText(guest.guestType);
    st_17->setText(settlement::plainAmount(guest.deposit));
    // clear has just unticked the bank card, so the registration's own kind applies at the start
    // of each load.
    m_kind = interim::kindOf(guest.payment);
    st_16->setText(interim::kindText(m_kind));
    const bool signBill = m_kind == PaymentKind::SignBill;
    if (signBill) {
        cbx_1->setChecked(true);
        st_18->setText(guest.signUnit);
        st_19->setText(guest.signer);
        for (QLabel *label : {st_9, st_10, st_18, st_19})
            label->show();
    }

    dw_1->setRowCount(int(m_bill->roomsInHouse.size()));
    for (int row = 0; row < m_bill->roomsInHouse.size(); ++row) {
        const bill_data::RoomInHouse &room = m_bill->roomsInHouse[row];
        setRow(dw_1, row, {room.room, room.checkIn.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                           QString::number(room.plannedDays)});
    }
    // dw_2 and dw_3 are filled although build hides them. The days are written with one decimal,
    // so 2 days read 2.0.
    dw_2->setRowCount(int(m_bill->stays.size()));
    for (int row = 0; row < m_bill->stays.size(); ++row) {
        const bill_data::Stay &stay = m_bill->stays[row];
        setRow(dw_2, row, {stay.room, stay.checkIn.toString(QStringLiteral("yy-MM-dd hh:mm")),
                           stay.checkOut.toString(QStringLiteral("yy-MM-dd hh:mm")), QString::number(stay.daysStayed, 'f', 1),
                           stay.due.toPlain()});
    }
    dw_3->setRowCount(int(m_bill->others.size()));
    for (int row = 0; row < m_bill->others.size(); ++row) {
        const settlement::OtherCharges &charges = m_bill->others[row];
        setRow(dw_3, row, {charges.telephone.toPlain(), charges.dining.toPlain(), charges.sundry.toPlain(), charges.room});
    }
    t_1->setText(QStringLiteral("该客人还有%1间房未退").arg(m_bill->roomsInHouse.size()));
    // With a sign bill the amount field is disabled. Otherwise its text is red when the guest has
    // a deposit above zero and black when not: 200 gives red, 0 gives black.
    if (signBill)
        em_1->setEnabled(false);
    else
        em_1->setTextColor(guest.deposit.isNegative() || guest.deposit.isZero() ? kBlackText : kRedText);
    // The working list is a copy, and m_bill keeps the lines as they were read. Nothing is chosen
    // yet, so the total starts from an empty list.
    m_left = m_bill->lines;
    renderLines();
    showTotal();
}

void w_trans_pay2::chooseGuest()
{
    // The selector is set first, so that it is in place when the finder opens.
    handover::setFinderSelector(kFinderSelector);
    windows::openByName(QString::fromLatin1(names::w_select_user));
}

// --- the lists -----------------------------------------------------------------------------------

void w_trans_pay2::move(bool toChosen, int row)
{
    // One routine serves both directions: the flag decides which list gives and which receives,
    // and the row is an index into the giving list.
    QList<interim::Line> &from = toChosen ? m_left : m_chosen;
    QList<interim::Line> &to = toChosen ? m_chosen : m_left;
    if (row < 0 || row >= from.size())
        return;
    // The line is taken out and appended in one step, so a room is in exactly one of the lists.
    // From 301, 302, 303 a double-click on row 1 leaves 301, 303 and adds 302 at the end of the
    // chosen list; sent back, it comes after 303. Both grids are redrawn because the rows behind
    // it have moved up.
    to.append(from.takeAt(row));
    renderLines();
    showTotal();
}

void w_trans_pay2::renderLines()
{
    // Grid row n shows line n of its list, and move depends on that. The grids therefore have to
    // be redrawn after every change to either list.
    const auto fill = [](QTableWidget *table, const QList<interim::Line> &lines) {
        table->setRowCount(int(lines.size()));
        for (int row = 0; row < lines.size(); ++row) {
            const interim::Line &line = lines[row];
            setRow(table, row, {line.room, line.roomCharge.toShortText(), line.telephone.toShortText(),
                                line.dining.toShortText(), line.sundry.toShortText()});
        }
    };
    fill(dw_4, m_left);
    fill(dw_5, m_chosen);
}

void w_trans_pay2::showTotal()
{
    // Only the chosen lines count. Label and amount field are filled from the same sum, and the
    // field is display-only, so the amount cannot be typed over.
    const Money total = interim::totalOf(m_chosen);
    st_23->setText(totalLine(total));
    em_1->setText(total.toPlain());
}

void w_trans_pay2::tickBankCard(bool ticked)
{
    // Unticked, the registration's kind again.
    if (m_bill)
        m_kind = ticked ? PaymentKind::BankCard : interim::kindOf(m_bill->guest.payment);
    st_16->setText(m_bill ? interim::kindText(m_kind) : QString());
}

void w_trans_pay2::tickRunAway(bool ticked)
{
    // The warning informs and does not ask, so the box stays ticked. The question that can still
    // stop the write-off comes when the operator confirms.
    if (ticked)
        msg::messageBox(interim::kRunAwayWarningTitle, interim::kRunAwayWarning);
    em_1->setEnabled(!ticked);
    cbx_1->setEnabled(!ticked);
}

// --- the posting ---------------------------------------------------------------------------------

void w_trans_pay2::post()
{
    // The message boxes below keep handling events while they wait, so a second call could arrive
    // before the first has finished; m_posting turns it away. The other tests require a loaded
    // guest who is also the one on show.
    if (m_posting || !m_bill || m_guest.isEmpty() || m_name.isEmpty() || st_11->text().isEmpty())
        return;
    m_posting = true;
    // Resets the flag on every way out. It runs after closeLater has been called, so the window
    // must still exist when this method returns.
    const auto done = qScopeGuard([this] { m_posting = false; });
    using Kind = interim::Outcome::Kind;

    if (cbx_2->isChecked()) {
        // The write-off gets the guest but not the chosen lines: it covers the whole account,
        // whatever has been moved between the lists. Its question is passed in as a function, and
        // only an answer of 1, Yes, lets it go on.
        const interim::Outcome outcome = interim::writeOff(m_guest, m_name, [](const QString &title, const QString &text) {
            return msg::messageBox(title, text, msg::Icon::Question, msg::Buttons::YesNo) == 1;
        });
        if (outcome.kind == Kind::Nothing || outcome.kind == Kind::Declined)
            return;
        msg::messageBox(outcome.title, outcome.text);
        // A refusal, for example because the guest still keeps a room, leaves the window open. A
        // finished or a failed write-off closes it.
        if (outcome.kind == Kind::Settled || outcome.kind == Kind::Failed)
            closeLater();
        return;
    }

    interim::Posting posting;
    posting.guest = m_guest;
    posting.name = m_name;
    posting.kind = m_kind;
    // The test is on the kind in force, not on the registration: when the bank card was ticked for
    // a sign-bill guest, no unit or signer goes along.
    if (m_kind == PaymentKind::SignBill)
        posting.signBill = settlement::SignBill{m_bill->guest.signUnit, m_bill->guest.signer};
    // The lines go with the amounts the operator saw, and interim::post fails them if the database
    // no longer matches. An empty choice is not stopped here.
    posting.lines = m_chosen;
    if (msg::messageBox(interim::kConfirmTitle, interim::confirmationText(posting), msg::Icon::Question,
                        msg::Buttons::YesNo) != 1)
        return;

    const interim::Outcome outcome = interim::post(posting);
    // Here a failure keeps the window and the chosen lines, unlike a failed write-off, so the
    // operator can look at them again.
    if (outcome.kind == Kind::Failed || outcome.kind == Kind::Refused) {
        msg::messageBox(outcome.title, outcome.text);
        return;
    }
    // An outcome of Nothing ends without a message, and the window stays open.
    if (outcome.kind != Kind::Settled)
        return;
    // The settlement is already committed at this point. The notice tells of something that failed
    // afterwards and does not undo it, so the voucher is still offered.
    if (!outcome.notice.isEmpty())
        msg::messageBox(interim::kErrorTitle, outcome.notice, msg::Icon::Exclamation);
    if (msg::messageBox(outcome.title, outcome.text, msg::Icon::Question, msg::Buttons::YesNo) == 1) {
        str_print_bill_parm parm;
        parm.nameid = m_name;
        parm.userid = m_guest;
        parm.dwid = QString::fromLatin1(vouchers::layouts::dw_list_leave62);
        // The voucher takes the amount that the outcome reports as settled, not the total on the
        // window.
        parm.interimAmount = outcome.amount;
        windows::openByNameWithParm(QString::fromLatin1(names::w_list_dwprint), QVariant::fromValue(parm));
    }
    // Reached with either answer: the loaded bill is out of date once its lines are settled, so
    // the window is closed rather than used again.
    closeLater();
}
