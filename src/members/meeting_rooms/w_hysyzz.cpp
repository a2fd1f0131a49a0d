#include "members/meeting_rooms/w_hysyzz.h"

#include "members/meeting_rooms/conversion_data.h"
#include "members/meeting_rooms/names.h"
#include "platform/controls.h"
#include "platform/transaction.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

w_hysyzz::w_hysyzz(QWidget *parent) : RoomWindow(names::w_hysyzz, QStringLiteral("会议室预定转租用"), parent)
{
    gb_2 = ui::make<QGroupBox>(this, "gb_2");
    tv_1 = ui::make<QTreeWidget>(gb_2, "tv_1");
    tv_1->setHeaderHidden(true);
    tv_1->setRootIsDecorated(false);
    (new QVBoxLayout(gb_2))->addWidget(tv_1);
    outer->insertWidget(0, gb_2);

    sle_khmc = edit("sle_khmc");
    sle_ydr = edit("sle_ydr");
    sle_dh = edit("sle_dh");
    sle_zjmc = edit("sle_zjmc");
    sle_zjhm = edit("sle_zjhm");
    uo_1 = datePicker("uo_1");
    em_1 = timeBox("em_1");
    uo_2 = datePicker("uo_2");
    em_2 = timeBox("em_2");
    sle_bz = edit("sle_bz");
    em_5 = moneyBox("em_5", true);
    em_4 = moneyBox("em_4");
    em_3 = moneyBox("em_3");

    addLine(QStringLiteral("会议室名称："), sle_1);
    addLine(QStringLiteral("容纳人数："), sle_rs);
    addLine(QStringLiteral("客户名称："), sle_khmc);
    addLine(QStringLiteral("租用人："), sle_ydr);
    addLine(QStringLiteral("联系电话："), sle_dh);
    addLine(QStringLiteral("证件名称："), sle_zjmc);
    addLine(QStringLiteral("证件号码："), sle_zjhm);
    addMoment(QStringLiteral("会议时间："), uo_1, em_1);
    addMoment(QStringLiteral("到"), uo_2, em_2);
    addLine(QStringLiteral("备    注："), sle_bz);
    addMoney(QStringLiteral("已交押金￥"), em_5);
    addMoney(QStringLiteral("补交押金￥"), em_4);
    addMoney(QStringLiteral("金额￥"), em_3);
    ui::setTabOrder({tv_1, sle_1, sle_rs, sle_khmc, sle_ydr, sle_dh, sle_zjmc, sle_zjhm, uo_1, em_1, uo_2, em_2, sle_bz,
                     em_5, em_4, em_3, cb_1, cb_2});

    connect(tv_1, &QTreeWidget::itemDoubleClicked, this, &w_hysyzz::loadBooking);
    connect(cb_1, &QPushButton::clicked, this, &w_hysyzz::convert);
}

void w_hysyzz::onOpen()
{
    RoomWindow::onOpen();
    em_4->setText(QStringLiteral("0"));
    em_5->setText(QStringLiteral("0"));
    em_3->setText(QStringLiteral("0"));
    QTimer::singleShot(0, this, &w_hysyzz::listBookings);
}

void w_hysyzz::listBookings()
{
    for (const room_conversion::Listed &listed : room_conversion::bookings(db::sqlca())) {
        auto *item = new QTreeWidgetItem(tv_1, {listed.booker});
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
    showMoney(em_5, booked->deposit);
}

void w_hysyzz::convert()
{
    const room_conversion::Conversion conversion{
        i_id,
        {sle_1->text(), sle_khmc->text(), sle_ydr->text(), sle_dh->text(), sle_zjmc->text(), sle_zjhm->text(),
         momentOf(uo_1, em_1), momentOf(uo_2, em_2), Money(), moneyOf(em_3), sle_bz->text()},
        moneyOf(em_4)};
    if (room_conversion::convertBooking(conversion, reporter()))
        announceDone(room_conversion::kConvertedText);
}
