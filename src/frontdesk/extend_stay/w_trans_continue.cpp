/*
 * Runs the window that extends a guest's stay, in editions that either keep the room's price or
 * let a new one be typed. Opening resets the fields, loadGuest fills the guest rows and the list,
 * showRoom shows one stay and records it in m_shown, and confirm turns m_shown and the typed
 * fields into a request. An empty m_shown means that no stay is chosen, so the steps that clear
 * the room rows reset it too. The constructor builds the controls before it lays them out and
 * connects them, because both steps use the pointers made first.
 */
#include "frontdesk/extend_stay/w_trans_continue.h"

#include "frontdesk/extend_stay/extend_stay_data.h"
#include "frontdesk/extend_stay/extension.h"
#include "frontdesk/extend_stay/extension_figures.h"
#include "frontdesk/extend_stay/stay_lines.h"
#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "hotel/door_locks.h"
#include "hotel/handover.h"
#include "hotel/room_charge.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/messagebox.h"
#include "platform/skin.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/colors.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/type_size.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace extend_edition;
using extend_stay::amountText;

namespace {

const QColor kValueColour(0, 0, 255);
const QColor kRed(255, 0, 0);
const QString kOne = QStringLiteral("1");
const QString kNoAmount = QStringLiteral("0.00");
// What the old price and the days stayed at it show while no room is shown.
const QString kNoRoomShown = QStringLiteral("none");

// A point size of 0 keeps the control's present size and only makes it bold.
void setBold(QWidget *control, int pointSize = 0)
{
    QFont font = control->font();
    font.setBold(true);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    control->setFont(font);
}

// Label and value pairs, left to right, one row each.
using Pair = std::pair<QLabel *, QWidget *>;
// Pair i of a row takes grid columns 2i and 2i + 1, so the third pair (i = 2) has its label in
// column 4 and its value in column 5. Rows may differ in length; the cells left over stay empty.
void addRows(QGridLayout *grid, int firstRow, const QList<QList<Pair>> &rows)
{
    for (int row = 0; row < rows.size(); ++row) {
        for (int i = 0; i < rows[row].size(); ++i) {
            grid->addWidget(rows[row][i].first, firstRow + row, 2 * i);
            grid->addWidget(rows[row][i].second, firstRow + row, 2 * i + 1);
        }
    }
}

} // namespace

w_trans_continue::w_trans_continue(const char *windowName, QWidget *parent)
    : SheetWindow(QString::fromLatin1(windowName), parent), m_edition(extend_edition::edition(windowName))
{
    // A window of its own beside the frame, which stays usable while it is open.
    setFrameSheet(false);
    setWindowTitle(m_edition.title);
    // With CustomizeWindowHint only the listed decorations are asked for, so the title bar has
    // minimize and close but no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Made before the build steps, because they create most of their controls as children of gb_1.
    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    setBold(gb_1);
    buildGuestRows();
    buildRoomRows();
    buildFigures();
    layOut();
    connectControls();
}

// --- building ------------------------------------------------------------------------------------

QLabel *w_trans_continue::caption(const char *name)
{
    // The object name is also the key of the caption, so renaming a control here needs the same
    // change in the edition's captions.
    return ui::label(gb_1, name, m_edition.caption(QLatin1String(name)));
}

// The width is in design units, converted to pixels, and sets a minimum only: a longer value can
// still widen the label.
QLabel *w_trans_continue::value(const char *name, int width)
{
    QLabel *label = ui::make<QLabel>(gb_1, name);
    ui::setTextColour(label, kValueColour);
    label->setMinimumWidth(units::toPixelsX(width));
    return label;
}

void w_trans_continue::buildGuestRows()
{
    st_100 = caption("st_100");
    cb_1 = ui::named(new uo_commandbutton(m_edition.caption(QStringLiteral("cb_1")), gb_1), "cb_1");
    ui::setTypeSize(cb_1, 9, QFont::Bold);
    st_51 = caption("st_51");
    st_1 = value("st_1", 200);
    st_52 = caption("st_52");
    st_2 = value("st_2", 200);
    st_53 = caption("st_53");
    st_3 = value("st_3", 150);
    st_54 = caption("st_54");
    st_4 = value("st_4", 150);
    st_56 = caption("st_56");
    st_6 = value("st_6", 200);
    st_57 = caption("st_57");
    st_7 = value("st_7", 350);
    st_55 = caption("st_55");
    st_5 = value("st_5", 150);
    st_58 = caption("st_58");
    st_8 = value("st_8", 150);
    st_59 = caption("st_59");
    st_9 = value("st_9", 350);
    st_60 = caption("st_60");
    st_10 = value("st_10", 200);
    st_61 = caption("st_61");
    st_11 = value("st_11", 150);
    st_62 = caption("st_62");
    st_12 = value("st_12", 200);
    st_63 = caption("st_63");
    st_13 = value("st_13", 200);
    // Has no place in the layout. It serves as a trigger: onOpen clicks it to run loadGuest.
    cb_5 = ui::hiddenButton(this, "cb_5", m_edition.caption(QStringLiteral("cb_5")));

    dw_1 = ui::make<dw::DataWindow>(gb_1, "dw_1");
    dw_1->setDataObject(m_edition.list());
    dw_1->setReadOnly(true);
    if (newPrice())  // the taller window keeps the list its former height
        dw_1->setMinimumHeight(units::toPixelsY(400));
}

void w_trans_continue::buildRoomRows()
{
    st_64 = caption("st_64");
    st_14 = value("st_14", 200);
    // The font is copied, changed and set again, because font() gives no way to alter the label's
    // own font in place.
    QFont underlined = st_14->font();
    underlined.setUnderline(true);
    st_14->setFont(underlined);
    st_65 = caption("st_65");
    st_15 = value("st_15", 200);
    st_66 = caption("st_66");
    st_16 = value("st_16", 150);
    st_23 = caption("st_23");
    st_23->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    st_24 = value("st_24", 100);
    st_67 = caption("st_67");
    st_17 = value("st_17", 200);
    st_68 = caption("st_68");
    st_18 = value("st_18", 200);
    st_69 = caption("st_69");
    st_19 = value("st_19", 150);
    st_70 = caption("st_70");
    st_20 = value("st_20", 200);
    st_71 = caption("st_71");
    st_21 = value("st_21", 75);
    st_48 = caption("st_48");
    st_72 = caption("st_72");
    st_22 = value("st_22", 350);
    // A trigger like cb_5, for showRoom on the list's current row. It passes byButton as true
    // where a click in the list passes false, and that makes a difference only where the price may
    // change.
    cb_6 = ui::hiddenButton(this, "cb_6", m_edition.caption(QStringLiteral("cb_6")));

    mle_1 = ui::make<QPlainTextEdit>(gb_1, "mle_1");
    mle_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mle_1->setMaximumHeight(units::toPixelsY(240));
    mle_1->setFocusPolicy(Qt::ClickFocus);  // no place in the keyboard order
}

void w_trans_continue::buildFigures()
{
    // With spin, the buttons move the amount by 5 and stop at 0, with no upper limit. em_2 is made
    // without it, as its amount is worked out from other fields.
    const auto money = [this](const char *name, bool spin) {
        auto *field = ui::make<nvo_color_editmask>(gb_1, name);
        field->setMask(nvo_color_editmask::MaskType::Numeric, QStringLiteral("###,###.00"));
        if (spin) {
            field->setSpin(true);
            field->setSpinIncrement(5);
            field->setSpinRange(0, std::nullopt);
        }
        field->setAlignment(Qt::AlignCenter);
        field->setMinimumWidth(units::toPixelsX(380));
        return field;
    };

    // em_4, em_5 and their labels are made in this branch only. Code that uses the two fields
    // later has to ask newPrice() or test the pointer first, as recompute and connectControls do.
    if (newPrice()) {
        st_28 = caption("st_28");
        // The unit price and the days stayed read "none" until a room is shown; the opening
        // keeps what they showed last.
        st_29 = ui::make<QLabel>(gb_1, "st_29");
        st_29->setText(kNoRoomShown);
        ui::setTextColour(st_29, kValueColour);
        st_30 = caption("st_30");
        st_32 = ui::make<QLabel>(gb_1, "st_32");
        st_32->setText(kNoRoomShown);
        ui::setTextColour(st_32, kValueColour);
        st_31 = caption("st_31");
        em_4 = money("em_4", true);
        em_4->setText(QStringLiteral("0"));
        ui::setTypeSize(em_4, 11, QFont::Bold);
        st_33 = caption("st_33");
        em_5 = money("em_5", true);
        em_5->setText(QStringLiteral("888.88"));
        ui::setTypeSize(em_5, 11, QFont::Bold);
    }

    st_99 = caption("st_99");
    em_1 = ui::make<nvo_color_editmask>(gb_1, "em_1");
    em_1->setMask(nvo_color_editmask::MaskType::Numeric, QStringLiteral("###"));
    em_1->setSpin(true);
    // The lower limit set here belongs to the spin buttons. recompute and confirm hand on the
    // field's text, not a number, so what was typed is read in extend_form.
    em_1->setSpinRange(extend_stay::kMinDays, std::nullopt);
    em_1->setAlignment(Qt::AlignCenter);
    em_1->setTextColor(colors::kBlack);
    em_1->setBackColor(colors::kWhite);
    em_1->setText(kOne);
    em_1->setMinimumWidth(units::toPixelsX(250));
    ui::setTypeSize(em_1, 9, QFont::Bold);
    st_25 = caption("st_25");
    em_2 = money("em_2", false);
    // Disabled until onOpen has worked out the operator's access and sets it by m_access.charge.
    em_2->setEnabled(false);
    em_2->setDisplayOnly(newPrice());
    ui::setTypeSize(em_2, 9, QFont::Bold);
    st_50 = caption("st_50");
    em_3 = money("em_3", true);
    st_26 = caption("st_26");
    if (newPrice()) {
        em_3->setText(QStringLiteral("0"));
        em_3->setTextColor(colors::toLong(kRed));
        em_3->setBackColor(colors::kButtonFace);
        ui::setTypeSize(em_3, 12, QFont::Bold);
        setBold(st_50, 12);
        ui::setTextColour(st_50, kRed);
        ui::setTextColour(st_26, kRed);
    } else {
        em_3->setText(QStringLiteral("888.88"));
        em_3->setTextColor(colors::kWhite);
        // The highlight colour is read once, while the window is being built; this line does not
        // follow a later change of palette.
        em_3->setBackColor(colors::toLong(palette().color(QPalette::Highlight)));
        ui::setTypeSize(em_3, 11, QFont::Bold);
    }
    setBold(st_26, 12);

    const auto button = [this](const char *name) {
        return ui::named(new uo_commandbutton(m_edition.caption(QLatin1String(name)), gb_1), name);
    };
    cb_2 = button("cb_2");
    cb_3 = button("cb_3");
    cb_4 = button("cb_4");
    cb_4->setCancel(true);
    ui::setTypeSize({cb_2, cb_3, cb_4}, 9);

    st_27 = ui::label(this, "st_27", m_edition.caption(QStringLiteral("st_27")));
    ui::setTextColour(st_27, kValueColour);
    ole_1 = ui::make<ole_skin>(this, "ole_1");
}

void w_trans_continue::layOut()
{
    // The design's size; a window with more rows (异价续房) is as much taller as they need.
    resize(units::toPixelsX(3054), units::toPixelsY(1928));
    auto *top = new QHBoxLayout;
    top->addWidget(st_100);
    top->addStretch();
    top->addWidget(cb_1);

    auto *guest = new QGridLayout;
    addRows(guest, 0,
            {{{st_51, st_1}, {st_52, st_2}, {st_53, st_3}, {st_54, st_4}},
             {{st_56, st_6}, {st_57, st_7}, {st_55, st_5}, {st_58, st_8}},
             {{st_59, st_9}, {st_60, st_10}, {st_61, st_11}},
             {{st_62, st_12}, {st_63, st_13}}});

    // addRows takes one widget for each value, so st_21 and the text st_48 behind it are moved
    // from gb_1 into a small widget that fills a single cell.
    auto *discount = new QWidget(gb_1);
    auto *discountRow = new QHBoxLayout(discount);
    discountRow->setContentsMargins(0, 0, 0, 0);
    st_21->setParent(discount);
    st_48->setParent(discount);
    discountRow->addWidget(st_21);
    discountRow->addWidget(st_48);
    discountRow->addStretch();
    auto *room = new QGridLayout;
    addRows(room, 0,
            {{{st_64, st_14}, {st_65, st_15}, {st_66, st_16}, {st_23, st_24}},
             {{st_67, st_17}, {st_68, st_18}, {st_69, st_19}},
             {{st_70, st_20}, {st_71, discount}, {st_72, st_22}}});

    auto *figures = new QGridLayout;
    auto *deposit = new QHBoxLayout;
    deposit->addWidget(em_3);
    deposit->addWidget(st_26);
    deposit->addStretch();
    // Where the price may change, the deposit has row 2 to itself and spans columns 1 to 3.
    // Otherwise the two pairs of row 0 fill columns 0 to 3, and the deposit follows in columns 4
    // and 5.
    if (newPrice()) {
        addRows(figures, 0, {{{st_28, st_29}, {st_30, st_32}, {st_31, em_4}}, {{st_33, em_5}, {st_99, em_1}, {st_25, em_2}}});
        figures->addWidget(st_50, 2, 0);
        figures->addLayout(deposit, 2, 1, 1, 3);
    } else {
        addRows(figures, 0, {{{st_99, em_1}, {st_25, em_2}}});
        figures->addWidget(st_50, 0, 4);
        figures->addLayout(deposit, 0, 5);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cb_2);
    buttons->addWidget(cb_3);
    buttons->addWidget(cb_4);
    buttons->addStretch();

    auto *work = new QVBoxLayout(gb_1);
    work->addLayout(top);
    work->addLayout(guest);
    // The stretch of 1 gives the list the spare height when the window grows; the remark below it
    // is capped by its maximum height.
    work->addWidget(dw_1, 1);
    work->addLayout(room);
    work->addWidget(mle_1);
    work->addLayout(figures);
    work->addLayout(buttons);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(st_27, 1);
    bottom->addWidget(ole_1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gb_1, 1);
    layout->addLayout(bottom);

    // The keyboard order of the design; the remark is reached by the mouse only.
    // em_4 and em_5 exist only where the price may change.
    ui::setTabOrder({cb_1, dw_1, em_1, em_2, em_4, em_3, cb_2, em_5, cb_3, cb_4});
}

void w_trans_continue::connectControls()
{
    connect(cb_1, &QPushButton::clicked, this, &w_trans_continue::chooseGuest);
    connect(cb_2, &QPushButton::clicked, this, &w_trans_continue::confirm);
    // The reset button runs the same method as an opening, so whatever is added to onOpen must
    // bear being run again in a window already in use.
    connect(cb_3, &QPushButton::clicked, this, &w_trans_continue::onOpen);
    connect(cb_4, &QPushButton::clicked, this, &SheetWindow::closeLater);
    connect(cb_5, &QPushButton::clicked, this, &w_trans_continue::loadGuest);
    connect(cb_6, &QPushButton::clicked, this, [this] { showRoom(dw_1->getRow(), true); });

    // An empty column name means that the click did not land on a column, and the stay shown is
    // then kept.
    connect(dw_1, &dw::DataWindow::clicked, this, [this](int row, const QString &column) {
        if (!column.isEmpty())
            showRoom(row, false);
    });
    // A change of row only moves the highlight. The room rows and m_shown change through showRoom,
    // so the highlighted row need not be the stay that confirm extends.
    connect(dw_1, &dw::DataWindow::rowFocusChanged, this, &w_trans_continue::highlight);

    // Both signals may arrive for one edit. That does no harm, since recompute works from the
    // present fields and adds nothing up.
    connect(em_1, &nvo_color_editmask::modified, this, &w_trans_continue::recompute);
    connect(em_1, &nvo_color_editmask::losefocus, this, &w_trans_continue::recompute);
    if (em_5) {
        connect(em_5, &nvo_color_editmask::modified, this, &w_trans_continue::recompute);
        connect(em_5, &nvo_color_editmask::losefocus, this, &w_trans_continue::recompute);
    }
    connect(mle_1, &QPlainTextEdit::textChanged, this, [this] {
        const QString remark = mle_1->toPlainText();
        if (extend_form::remarkCharacters(remark) <= extend_form::kRemarkCharacters)
            return;
        // Setting the text raises textChanged again, and the test above ends that round once the
        // text fits the limit. The cursor goes to the end because setPlainText puts it back at the
        // start.
        mle_1->setPlainText(extend_form::cutRemark(remark));
        mle_1->moveCursor(QTextCursor::End);
    });
}

// --- opening, reset and closing ------------------------------------------------------------------

void w_trans_continue::onOpen()
{
    // Serves the opening, the reset button and the fresh start after an extension. The fields are
    // emptied first, then access is set, and only then is a handed-over room looked up, so that
    // its figures are not wiped again.
    skin_loading::loadWithFramedCaptions(this, ole_1, {{gb_1, st_100, m_edition.guestCaption}});

    // The list, the beds in use and, at a new price, the price figures keep what the window
    // showed last; no stay is shown until one is chosen again.
    clearGuestRows();
    for (QLabel *value : {st_14, st_15, st_16, st_17, st_18, st_19, st_20, st_21, st_22})
        value->clear();
    mle_1->clear();
    m_shown.reset();
    em_1->setText(kOne);
    em_2->setText(QStringLiteral("0"));
    em_3->setText(kNoAmount);

    const Session &operatorNow = session::current();
    // Worked out again at each reset, so a change in the session or in being on duty since the
    // last one reaches the fields.
    m_access = extend_form::access(m_edition.mode, operatorNow.g_xgfj == 1, operatorNow.onDuty());
    em_2->setEnabled(m_access.charge);
    em_3->setEnabled(m_access.deposit);
    if (newPrice()) {
        em_4->setEnabled(m_access.fee);
        em_5->setEnabled(m_access.newPrice);
    }

    // With no room handed over, the guest rows stay empty and nothing is loaded here.
    const QString room = text::trimSpaces(handover::current().g_fjh);
    if (!room.isEmpty()) {
        // A room without a stay (or whose stay cannot be read) hands over no guest: the guest
        // named before is not loaded.
        const extend_stay::GuestInRoom inRoom = extend_stay::guestInRoom(db::sqlca(), room);
        const std::optional<extend_stay::GuestPair> &guest = inRoom.guest;
        // Has to come before the click on cb_5: loadGuest takes the number and name from the
        // handover and returns at once if either is empty.
        handover::handToExtendStay(guest ? guest->number : QString(), guest ? guest->name : QString());
        if (inRoom.ok)
            cb_5->click();
        else
            msg::messageBox(kLoadErrorTitle, kLoadError + inRoom.databaseText);
        // The list can still hold the rows of a guest loaded earlier. Such a match shows no stay,
        // because showRoom returns while st_1 is empty, as clearGuestRows left it.
        for (int row = 1; row <= dw_1->rowCount(); ++row) {
            if (text::trimSpaces(extend_stay::lineAt(dw_1->store(), row).room) == room) {
                // cb_6 takes its row from getRow(), so the row must be current before the click.
                // The first row with the room is taken.
                dw_1->setRow(row);
                dw_1->scrollToRow(row);
                cb_6->click();
                break;
            }
        }
    }
    // Centred at the first opening only; a later reset leaves the window where the user has moved
    // it.
    if (!m_opened) {
        m_opened = true;
        centre();
    }
}

void w_trans_continue::onClose()
{
    handover::forgetRoomChoice();
}

void w_trans_continue::chooseGuest()
{
    // Set before the finder is opened, since the call that opens it passes nothing but the
    // window's name.
    handover::setFinderSelector(m_edition.stayor);
    windows::openByName(QString::fromLatin1(m_edition.finder));
}

void w_trans_continue::clearGuestRows()
{
    for (QLabel *value : {st_1, st_2, st_3, st_4, st_5, st_6, st_7, st_8, st_9, st_10, st_11, st_12, st_13})
        value->clear();
    // The signing unit and the signer stay hidden, captions included, until loadGuest finds a
    // guest for whom p.signBill is set.
    for (QLabel *signBill : {st_62, st_63, st_12, st_13})
        signBill->hide();
}

// The room rows, the stay they show and, in 异价续房, the figures of its price so far.
void w_trans_continue::clearRoomRows()
{
    // Goes further than the reset in onOpen: st_24, rxh, rtext and the price figures are cleared
    // too, because they would otherwise describe another guest's room.
    for (QLabel *value : {st_14, st_15, st_16, st_17, st_18, st_19, st_20, st_21, st_22, st_24})
        value->clear();
    mle_1->clear();
    m_shown.reset();
    rxh = 0;
    rtext.clear();
    if (newPrice()) {
        st_29->setText(kNoRoomShown);
        st_32->setText(kNoRoomShown);
        em_4->setText(QStringLiteral("0"));
        em_5->setText(QStringLiteral("0"));
    }
}

// --- the guest and the room ----------------------------------------------------------------------

void w_trans_continue::loadGuest()
{
    const Handover &handed = handover::current();
    const QString number = handed.userid_continue;
    // Both parts are needed. If one is missing, the method returns before it clears anything, so
    // the window keeps what it shows.
    if (number.isEmpty() || handed.username_continue.isEmpty())
        return;
    // Whatever the outcome, the room shown before is not this guest's.
    clearRoomRows();
    Transaction &t = db::sqlca();
    // Only a negative result is a failure. A guest with no rows goes on to readGuest and gets an
    // empty list.
    if (dw_1->store().retrieve(t, {number}) < 0) {
        // An sqlcode of -1 means that the database reported the failure; otherwise the store's own
        // error text is shown.
        const QString reason = t.sqlcode == -1 ? t.failureReason() : dw_1->store().errorText();
        dw_1->store().reset();
        clearGuestRows();
        msg::messageBox(kLoadErrorTitle, kLoadError + reason);
        // Stays disabled until a later loadGuest or showRoom succeeds; onOpen by itself does not
        // enable it again.
        cb_2->setEnabled(false);
        return;
    }
    const extend_stay::GuestRead read = extend_stay::readGuest(t, number);
    // The list already holds this number's rows here. Emptying st_1 keeps them from being chosen,
    // as showRoom needs a guest to compare with.
    if (!read.account) {
        clearGuestRows();
        // No guest in house with that number leaves the database's text empty.
        msg::messageBox(kLoadErrorTitle, kLoadError + read.databaseText);
        cb_2->setEnabled(false);
        return;
    }
    const extend_form::GuestPanel p = extend_form::guestPanel(number, *read.account);
    st_1->setText(p.number);
    st_2->setText(p.name);
    st_3->setText(p.nativePlace);
    st_4->setText(p.ethnicGroup);
    st_5->setText(p.guestType);
    st_6->setText(p.idType);
    st_7->setText(p.idNumber);
    st_8->setText(p.companions);
    st_9->setText(p.registered);
    st_10->setText(p.payment);
    st_11->setText(p.deposit);
    st_12->setText(p.signUnit);
    st_13->setText(p.signer);
    for (QLabel *signBill : {st_62, st_63, st_12, st_13})
        signBill->setVisible(p.signBill);
    em_1->setText(kOne);
    // No stay is shown at this point, so the charge is worked out without a unit price, or from
    // the "0" that clearRoomRows put into em_5.
    recompute();
    cb_2->setEnabled(true);
}

void w_trans_continue::highlight(int row)
{
    if (row < 1)
        return;
    // Row 0 stands for all rows, so the old highlight is taken off before the new one is set and
    // one row at most is marked.
    dw_1->selectRow(0, false);
    dw_1->selectRow(row, true);
}

// Shows the stay of one list row and sets m_shown as its last step but one. The returns before the
// reset of m_shown keep the stay shown so far; a failure after it leaves m_shown empty and cb_2
// disabled, even though some labels are already filled.
void w_trans_continue::showRoom(int row, bool byButton)
{
    // Only a stay of the guest the rows show.
    const QString guest = text::trimSpaces(st_1->text());
    if (guest.isEmpty() || row < 1 || row > dw_1->rowCount())
        return;
    const extend_stay::StayLine line = extend_stay::lineAt(dw_1->store(), row);
    // Guards against rows left in the list from a guest other than the one in st_1.
    if (text::trimSpaces(line.guest) != guest)
        return;
    dw_1->setRow(row);
    // Called directly, so that the row is marked even if it was current already and setRow brings
    // no change of focus.
    highlight(row);
    Transaction &t = db::sqlca();
    // The failure text is kept right after this read, because feeSoFar uses the same transaction
    // later and can change its state.
    const std::optional<extend_stay::RoomPlace> place = extend_stay::readRoomPlace(t, line.room);
    // What the room's look-up left to tell: its failure, if any.
    const QString lookupText = t.sqlcode == -1 ? t.failureReason() : QString();
    if (place)
        handover::showRoomType(place->type);
    // Read once and used for both the room panel and the fee so far, so that the two cannot fall
    // on different sides of midnight.
    const QDateTime now = f_getdate();
    const extend_form::RoomPanel p = extend_form::roomPanel(line, place, now.date(), newPrice() && byButton);

    m_shown.reset();
    rxh = line.id;
    rtext = line.note;
    st_14->setText(p.room);
    st_15->setText(p.type);
    st_16->setText(p.floor);
    st_17->setText(p.plannedDays);
    st_18->setText(p.booked);
    st_20->setText(p.daysStayed);
    st_21->setText(p.discount);
    st_22->setText(p.checkIn);
    st_24->setText(p.beds);
    mle_1->setPlainText(p.remark);
    st_19->clear();
    if (newPrice()) {
        // A first value from the panel; fee->days replaces it once the fee so far is known.
        st_32->setText(p.daysStayed);
        st_29->clear();
    }

    const auto fail = [this](const QString &reason) {
        msg::messageBox(kLoadErrorTitle, kLoadError + reason);
        cb_2->setEnabled(false);
    };
    // Without a unit price there is nothing to charge by, so the stay is not recorded. The reason
    // is empty if the look-up itself did not fail.
    if (!p.unitPrice) {
        fail(lookupText);
        return;
    }
    const Money unit = *p.unitPrice;
    st_19->setText(amountText(unit));
    em_1->setText(kOne);
    em_2->setText(amountText(unit));
    if (newPrice()) {
        st_29->setText(amountText(unit));
        em_5->setText(amountText(unit));
        // A stay by the hour ran up what its room charge gives, not days × price.
        extend_stay::NoFeeSoFar why;
        const std::optional<extend_stay::FeeSoFar> fee = extend_stay::feeSoFar(t, line.guest, line.room, now, &why);
        // The unit price is already on show here, but m_shown is still empty, so the stay cannot
        // be confirmed. The message tells a failed read and a room without hourly prices apart
        // from all other causes.
        if (!fee) {
            em_4->setText(QStringLiteral("0"));
            using Cause = extend_stay::NoFeeSoFar::Cause;
            fail(why.cause == Cause::ReadFailed        ? why.databaseText
                 : why.cause == Cause::NotAnHourlyRoom ? room_charge::kNotAnHourlyRoom
                                                       : kFeeUnknown);
            return;
        }
        st_32->setText(QString::number(fee->days));
        em_4->setText(amountText(fee->fee));
    } else if (m_access.deposit) {
        // One day at the unit price is proposed as the deposit, matching the "1" just set in em_1.
        // Without access to the deposit, em_3 is left as it is.
        em_3->setText(amountText(unit));
    }
    // Set only now that all figures are known. confirm works from this copy, not from the list's
    // current row.
    m_shown = extend_form::Shown{st_1->text(), st_2->text(), line, p.stayed, unit};
    cb_2->setEnabled(true);
}

void w_trans_continue::recompute()
{
    // Here the price is the one typed in em_5, and the deposit in em_3 is left alone.
    if (newPrice()) {
        em_2->setText(amountText(extend_form::charge(em_1->text(), extend_stay::amountOf(em_5->text()))));
        return;
    }
    // The price comes from the stay shown, and no price is passed while there is none.
    const Money charge =
        extend_form::charge(em_1->text(), m_shown ? std::optional<Money>(m_shown->unitPrice) : std::nullopt);
    em_2->setText(amountText(charge));
    // The deposit follows the charge, so an amount typed into em_3 is replaced when em_1 is next
    // changed or left.
    if (m_access.deposit)
        em_3->setText(amountText(charge));
}

// --- 确定 -----------------------------------------------------------------------------------------

void w_trans_continue::confirm()
{
    // Gathers the fields as text and leaves checking them to extend_form::request. The database is
    // written only after the request has passed and the question has been answered with Yes.
    extend_form::Typed typed;
    typed.days = em_1->text();
    typed.charge = em_2->text();
    typed.deposit = em_3->text();
    if (newPrice()) {
        // Left unset if the operator may not edit the fee, so the amount displayed in em_4 is not
        // passed on as a typed one.
        if (m_access.fee)
            typed.fee = em_4->text();
        typed.newPrice = em_5->text();
    }
    typed.remark = mle_1->toPlainText();
    const extend_form::Request request = extend_form::request(m_edition, m_shown, typed);
    // The code below dereferences m_shown and one of the two requests without testing them again,
    // so it depends on request() stopping when no stay is shown.
    if (request.stops()) {
        msg::messageBox(request.title, request.text);
        return;
    }
    // The 2 makes No the default button, and a result of 1 means Yes; any other answer leaves
    // everything as it was.
    if (msg::messageBox(m_edition.confirmTitle, confirmationText(m_edition, request.confirmation), msg::Icon::Question,
                        msg::Buttons::YesNo, 2) != 1)
        return;

    // A copy, so that the report and the voucher still describe the extended stay if m_shown is
    // reset while a message box is open.
    const extend_form::Shown shown = *m_shown;
    const extend_stay::Outcome outcome = request.samePrice ? extend_stay::extend(*request.samePrice)
                                                           : extend_stay::extendAtNewPrice(*request.newPrice);
    if (outcome.kind != extend_stay::Outcome::Kind::Extended) {
        msg::messageBox(outcome.title, outcome.text);
        // 客人续住 opens afresh after a failed extension; otherwise the window keeps what it shows.
        if (!newPrice() && outcome.kind == extend_stay::Outcome::Kind::Failed)
            onOpen();
        return;
    }

    const extend_stay::StayRef &stay = request.samePrice ? request.samePrice->stay : request.newPrice->stay;
    // Reached only after the extension has succeeded, so a refused or failed one does not renew
    // the card.
    door_locks::tellRoomsLeft(door_locks::renewCard(stay.guest, stay.room), door_locks::CardStep::Write);
    if (request.samePrice) {
        msg::messageBox(m_edition.reportTitle, extend_form::samePriceReport(m_edition, shown, *request.samePrice, outcome));
        // At the old price the voucher is offered whatever the deposit. onOpen comes last, since
        // it clears the fields for the next guest.
        offerVoucher(shown, request.samePrice->deposit);
        onOpen();
        return;
    }
    // At a new price a zero deposit leaves nothing for a voucher: a short message is shown and the
    // window closes. With a deposit the window reports, offers the voucher and stays open, reset.
    if (request.newPrice->deposit.isZero()) {
        msg::messageBox(kDoneTitle, kDone);
        closeLater();
        return;
    }
    msg::messageBox(m_edition.reportTitle, extend_form::newPriceReport(shown, *request.newPrice, outcome));
    offerVoucher(shown, request.newPrice->deposit);
    onOpen();
}

void w_trans_continue::offerVoucher(const extend_form::Shown &shown, Money deposit)
{
    // Here the first button, Yes, is the default, unlike the question before the extension.
    if (msg::messageBox(m_edition.voucherQuestionTitle, m_edition.voucherQuestion, msg::Icon::Question,
                        msg::Buttons::YesNo, 1) != 1)
        return;
    str_print_bill_parm parm;
    parm.nameid = shown.name;
    parm.userid = shown.guest;
    parm.dwid = m_edition.voucherLayout;
    parm.deposit = deposit;
    // The window is opened by name, so its arguments travel as one str_print_bill_parm inside a
    // QVariant; the receiver has to take out that same type.
    windows::openByNameWithParm(QString::fromLatin1(m_edition.voucherWindow), QVariant::fromValue(parm));
}
