#include "members/meeting_rooms/room_window.h"

#include "members/meeting_rooms/booking_data.h"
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
const QString kWithCents = QStringLiteral("########.00");

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = ui::make<QPushButton>(parent, name);
    b->setText(caption);
    b->setAutoDefault(false);
    return b;
}

} // namespace

RoomWindow::RoomWindow(const char *windowName, const QString &title, QWidget *parent)
    : SheetWindow(QString::fromLatin1(windowName), parent)
{
    setWindowTitle(title);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    m_form = new QGridLayout(gb_1);
    sle_1 = shownOnly("sle_1");
    sle_rs = shownOnly("sle_rs");
    cb_1 = button(this, "cb_1", QStringLiteral("确定"));
    cb_2 = button(this, "cb_2", QStringLiteral("退出"));

    outer = new QHBoxLayout(this);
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
    outer->setSizeConstraint(QLayout::SetFixedSize);

    connect(cb_2, &QPushButton::clicked, this, &SheetWindow::closeLater);
}

void RoomWindow::onOpen()
{
    const QString room = message().stringParm;
    sle_1->setText(room);
    sle_rs->setText(room_booking::capacityText(db::sqlca(), room));
    centre();
}

QLineEdit *RoomWindow::shownOnly(const char *name)
{
    QLineEdit *field = edit(name);
    field->setReadOnly(true);
    return field;
}

QLineEdit *RoomWindow::edit(const char *name)
{
    return ui::make<QLineEdit>(gb_1, name);
}

uo_comctl_datetime *RoomWindow::datePicker(const char *name)
{
    return ui::make<uo_comctl_datetime>(gb_1, name);
}

nvo_color_editmask *RoomWindow::timeBox(const char *name)
{
    auto *box = ui::make<nvo_color_editmask>(gb_1, name);
    box->setMask(Mask::Time, QStringLiteral("hh:mm"));
    box->setSpin(true);
    return box;
}

nvo_color_editmask *RoomWindow::moneyBox(const char *name, bool displayOnly)
{
    auto *box = ui::make<nvo_color_editmask>(this, name);
    box->setMask(Mask::Numeric, kWholeYuan);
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
    const int row = m_form->rowCount();
    const QByteArray name = "st_" + QByteArray::number(++m_labels);
    m_form->addWidget(ui::label(gb_1, name.constData(), caption), row, 0, Qt::AlignRight);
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

void RoomWindow::addMoney(const QString &caption, nvo_color_editmask *box)
{
    const int row = m_money->rowCount();
    const QByteArray before = "st_" + QByteArray::number(++m_labels);
    const QByteArray after = "st_" + QByteArray::number(++m_labels);
    m_money->addWidget(ui::label(this, before.constData(), caption), row, 0, Qt::AlignRight);
    m_money->addWidget(box, row, 1);
    m_money->addWidget(ui::label(this, after.constData(), QStringLiteral("元")), row, 2);
}

QDateTime RoomWindow::momentOf(uo_comctl_datetime *date, nvo_color_editmask *time)
{
    return reports::bound(f_getdata(date), time->text());
}

Money RoomWindow::moneyOf(const nvo_color_editmask *box)
{
    return Money::parseOrZero(box->text());
}

void RoomWindow::showMoney(nvo_color_editmask *box, Money amount)
{
    box->setMask(Mask::Numeric, amount.cents() % 100 == 0 ? kWholeYuan : kWithCents);
    box->setText(amount.toShortText());
}

void RoomWindow::Reporter::report(const QString &title, const QString &text)
{
    msg::messageBox(title, text);
}

void RoomWindow::announceDone(const QString &text)
{
    msg::messageBox(QStringLiteral("提示"), text);
    meeting_rooms::announceChange();
}
