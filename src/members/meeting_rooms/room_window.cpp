/*
 * Builds the form that the meeting-room booking and rental windows share, and reads it back as
 * values. The constructor lays out the fields for the chosen Form and leaves an empty grid for
 * money rows. A window then creates boxes with moneyBox, places them with addMoney and finishes
 * with endTabOrder, because each step continues the tab chain from m_lastInTabOrder. onOpen fills
 * in the room, and start, end and typedRental collect what was typed.
 */
#include "members/meeting_rooms/room_window.h"

#include "members/meeting_rooms/booking_data.h"
#include "members/meeting_rooms/room_controls.h"
#include "members/meeting_rooms/room_events.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/report_span.h"
#include "platform/transaction.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Mask = nvo_color_editmask::MaskType;
const QString kWholeYuan = QStringLiteral("########");

} // namespace

RoomWindow::RoomWindow(const char *windowName, const QString &title, Form form, QWidget *parent)
    : SheetWindow(QString::fromLatin1(windowName), parent)
{
    setWindowTitle(title);
    // The title bar's buttons are listed one by one, which leaves out maximize; the window has a
    // fixed size anyway.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    m_form = new QGridLayout(gb_1);
    sle_1 = edit("sle_1");
    sle_1->setReadOnly(true);
    sle_rs = edit("sle_rs");
    sle_rs->setReadOnly(true);
    sle_khmc = edit("sle_khmc");
    sle_ydr = edit("sle_ydr");
    sle_dh = edit("sle_dh");
    // These two boxes are made for the rental form alone, and typedRental reads them, so it must
    // not be called on a booking form.
    if (form == Form::Rental) {
        sle_zjmc = edit("sle_zjmc");
        sle_zjhm = edit("sle_zjhm");
    }
    uo_1 = ui::make<uo_comctl_datetime>(gb_1, "uo_1");
    em_1 = timeBox("em_1");
    uo_2 = ui::make<uo_comctl_datetime>(gb_1, "uo_2");
    em_2 = timeBox("em_2");
    sle_bz = edit("sle_bz");

    addLine(QStringLiteral("会议室名称："), sle_1);
    addLine(QStringLiteral("容纳人数："), sle_rs);
    // Both forms use the same boxes but in another order and under other captions: sle_ydr is the
    // booker here and the renter below. The tab order is given separately and has to follow the
    // order of the lines.
    if (form == Form::Booking) {
        addLine(QStringLiteral("预定人："), sle_ydr);
        addLine(QStringLiteral("预定人联系电话："), sle_dh);
        addLine(QStringLiteral("客户名称："), sle_khmc);
        ui::setTabOrder({sle_1, sle_rs, sle_ydr, sle_dh, sle_khmc, uo_1, em_1, uo_2, em_2, sle_bz});
    } else {
        addLine(QStringLiteral("客户名称："), sle_khmc);
        addLine(QStringLiteral("租用人："), sle_ydr);
        addLine(QStringLiteral("联系电话："), sle_dh);
        addLine(QStringLiteral("证件名称："), sle_zjmc);
        addLine(QStringLiteral("证件号码："), sle_zjhm);
        ui::setTabOrder({sle_1, sle_rs, sle_khmc, sle_ydr, sle_dh, sle_zjmc, sle_zjhm, uo_1, em_1, uo_2, em_2, sle_bz});
    }
    addMoment(QStringLiteral("会议时间："), uo_1, em_1);
    addMoment(QStringLiteral("到"), uo_2, em_2);
    addLine(QStringLiteral("备    注："), sle_bz);
    // The first money box is chained behind this field.
    m_lastInTabOrder = sle_bz;
    cb_1 = room_controls::button(this, "cb_1", QStringLiteral("确定"));
    cb_2 = room_controls::button(this, "cb_2", QStringLiteral("退出"));

    outer = new QHBoxLayout(this);
    // Created without a parent; adding it to the outer layout hands over its ownership, as with
    // the two layouts below.
    auto *column = new QVBoxLayout;
    column->addWidget(gb_1);
    m_money = new QGridLayout;
    column->addLayout(m_money);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cb_1);
    buttons->addWidget(cb_2);
    column->addLayout(buttons);
    outer->addLayout(column);
    // Keeps the window at the size its layout asks for, so it grows when money rows are added and
    // cannot be resized by hand.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    connect(cb_2, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_2);
}

void RoomWindow::onOpen()
{
    // The room's name arrives as the string parameter the window was opened with, as the room menu
    // passes it.
    const QString room = message().stringParm;
    sle_1->setText(room);
    sle_rs->setText(room_booking::capacityText(db::sqlca(), room));
    centre();
}

QLineEdit *RoomWindow::edit(const char *name)
{
    return ui::make<QLineEdit>(gb_1, name);
}

nvo_color_editmask *RoomWindow::timeBox(const char *name)
{
    auto *box = ui::make<nvo_color_editmask>(gb_1, name);
    box->setMask(Mask::Time, QStringLiteral("hh:mm"));
    box->setSpin(true);
    // Room for the time and the spin arrows, whatever the picker beside it takes.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00:00")) * 3);
    return box;
}

// A box for display gets no spin arrows. One for typing steps by 10 yuan and stops at 0, with no
// upper limit.
nvo_color_editmask *RoomWindow::moneyBox(const char *name, bool displayOnly)
{
    auto *box = ui::make<nvo_color_editmask>(this, name);
    box->setMask(Mask::Numeric, kWholeYuan);
    box->setAmount(true);
    box->setText(QStringLiteral("0"));
    box->setDisplayOnly(displayOnly);
    if (!displayOnly) {
        box->setSpin(true);
        box->setSpinIncrement(10);
        box->setSpinRange(0, std::nullopt);
    }
    return box;
}

void RoomWindow::addLine(const QString &caption, QWidget *field)
{
    // An empty grid already reports one row, so the first line lands in row 1 and row 0 stays
    // empty.
    const int row = m_form->rowCount();
    // Labels are numbered in the order they are added, across the form and the money rows, so a
    // line inserted earlier shifts the names of all later labels.
    const QByteArray name = "st_" + QByteArray::number(++m_labels);
    m_form->addWidget(ui::label(gb_1, name.constData(), caption), row, 0, Qt::AlignRight);
    // Spans two columns, to line up with the date and time boxes that addMoment puts side by side.
    m_form->addWidget(field, row, 1, 1, 2);
}

void RoomWindow::addMoment(const QString &caption, uo_comctl_datetime *date, nvo_color_editmask *time)
{
    const int row = m_form->rowCount();
    const QByteArray name = "st_" + QByteArray::number(++m_labels);
    m_form->addWidget(ui::label(gb_1, name.constData(), caption), row, 0, Qt::AlignRight);
    m_form->addWidget(date, row, 1);
    m_form->addWidget(time, row, 2);
}

// Takes two label numbers per row, for the caption and the unit. The constructor uses st_1 to st_8
// on a booking form, so a first money row added next gets st_9 and st_10. Both labels are returned
// so that the caller can reach them later.
RoomWindow::MoneyLabels RoomWindow::addMoney(const QString &caption, nvo_color_editmask *box)
{
    const int row = m_money->rowCount();
    const QByteArray before = "st_" + QByteArray::number(++m_labels);
    const QByteArray after = "st_" + QByteArray::number(++m_labels);
    const MoneyLabels labels{ui::label(this, before.constData(), caption), ui::label(this, after.constData(), QStringLiteral("元"))};
    m_money->addWidget(labels.caption, row, 0, Qt::AlignRight);
    m_money->addWidget(box, row, 1);
    m_money->addWidget(labels.unit, row, 2);
    // Chains the box behind the last one, so calls must come in the order the user should tab
    // through.
    QWidget::setTabOrder(m_lastInTabOrder, box);
    m_lastInTabOrder = box;
    return labels;
}

// Call it once the last money box is added; a box added afterwards would be chained behind the
// wrong neighbour of the buttons.
void RoomWindow::endTabOrder()
{
    ui::setTabOrder({m_lastInTabOrder, cb_1, cb_2});
}

QDateTime RoomWindow::start() const
{
    return reports::bound(f_getdata(uo_1), em_1->text());
}

QDateTime RoomWindow::end() const
{
    return reports::bound(f_getdata(uo_2), em_2->text());
}

// The values fill Rental by position, so their order has to match its fields. Deposit and amount
// are passed in because the money boxes belong to the individual windows.
room_rental::Rental RoomWindow::typedRental(Money deposit, Money amount) const
{
    return {sle_1->text(),    sle_khmc->text(), sle_ydr->text(), sle_dh->text(), sle_zjmc->text(), sle_zjhm->text(),
            start(),          end(),            deposit,         amount,         sle_bz->text()};
}

Money RoomWindow::moneyOf(const nvo_color_editmask *box)
{
    return Money::parseOrZero(box->text());
}

// Meant for after the commit: the board reloads on the announcement and should find the new data.
void RoomWindow::announceDone(const QString &text)
{
    msg::messageBox(QStringLiteral("提示"), text);
    meeting_rooms::announceChange();
}
