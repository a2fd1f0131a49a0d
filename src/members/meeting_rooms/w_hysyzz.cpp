/*
 * Turns a booking into a rental: a list of bookings sits above the fields the base window
 * supplies, a double-click copies one booking into them, and cb_1 converts it. The id kept in i_id
 * links the two steps, since the conversion names its booking by that id while the rental's own
 * values come from the fields as they stand at the click.
 */
#include "members/meeting_rooms/w_hysyzz.h"

#include "members/meeting_rooms/conversion_data.h"
#include "members/meeting_rooms/names.h"
#include "members/meeting_rooms/room_controls.h"
#include "platform/controls.h"
#include "platform/transaction.h"
#include "uikit/nvo_color_edits.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

w_hysyzz::w_hysyzz(QWidget *parent) : RoomWindow(names::w_hysyzz, QStringLiteral("会议室预定转租用"), Form::Rental, parent)
{
    gb_2 = ui::make<QGroupBox>(this, "gb_2");
    tv_1 = ui::make<QTreeWidget>(gb_2, "tv_1");
    tv_1->setHeaderHidden(true);
    tv_1->setRootIsDecorated(false);
    (new QVBoxLayout(gb_2))->addWidget(tv_1);
    outer->insertWidget(0, gb_2);

    em_5 = moneyBox("em_5", true);
    em_4 = moneyBox("em_4");
    em_3 = moneyBox("em_3");

    addMoney(QStringLiteral("已交押金￥"), em_5);
    addMoney(QStringLiteral("补交押金￥"), em_4);
    addMoney(QStringLiteral("金额￥"), em_3);
    QWidget::setTabOrder(tv_1, sle_1);
    endTabOrder();

    connect(tv_1, &QTreeWidget::itemDoubleClicked, this, &w_hysyzz::loadBooking);
    connect(cb_1, &QPushButton::clicked, this, &w_hysyzz::convert);
}

void w_hysyzz::onOpen()
{
    RoomWindow::onOpen();
    em_4->setText(QStringLiteral("0"));
    em_5->setText(QStringLiteral("0"));
    em_3->setText(QStringLiteral("0"));
    // A zero timer runs the listing on a later pass of the event loop, once the current open
    // handling has returned.
    QTimer::singleShot(0, this, &w_hysyzz::listBookings);
}

void w_hysyzz::listBookings()
{
    for (const room_conversion::Listed &listed : room_conversion::bookings(db::sqlca())) {
        auto *item = new QTreeWidgetItem(tv_1, {listed.booker});
        // The id travels with the item, so two bookings under the same booker's name stay
        // distinct.
        item->setData(0, Qt::UserRole, listed.id);
    }
}

void w_hysyzz::loadBooking()
{
    const QTreeWidgetItem *item = tv_1->currentItem();
    if (!item)
        return;
    i_id = item->data(0, Qt::UserRole).toLongLong();
    const auto booked = room_conversion::booking(db::sqlca(), i_id);
    if (!booked)
        return;
    sle_khmc->setText(booked->customer);
    sle_ydr->setText(booked->booker);
    sle_dh->setText(booked->phone);
    sle_bz->setText(booked->note);
    room_controls::showMoney(em_5, booked->deposit);
}

void w_hysyzz::convert()
{
    // The rental itself carries a zero deposit; the extra deposit goes beside it as em_4's figure,
    // and em_5, already paid, is not passed on.
    const room_conversion::Conversion conversion{i_id, typedRental(Money(), moneyOf(em_3)), moneyOf(em_4)};
    if (room_conversion::convertBooking(conversion, reporter()))
        announceDone(room_conversion::kConvertedText);
}
