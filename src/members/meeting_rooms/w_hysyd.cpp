#include "members/meeting_rooms/w_hysyd.h"

#include "members/meeting_rooms/booking_data.h"
#include "members/meeting_rooms/names.h"
#include "platform/controls.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"

#include <QLineEdit>
#include <QPushButton>

w_hysyd::w_hysyd(QWidget *parent) : RoomWindow(names::w_hysyd, QStringLiteral("会议室预定"), parent)
{
    sle_ydr = edit("sle_ydr");
    sle_dh = edit("sle_dh");
    sle_khmc = edit("sle_khmc");
    uo_1 = datePicker("uo_1");
    em_1 = timeBox("em_1");
    uo_2 = datePicker("uo_2");
    em_2 = timeBox("em_2");
    sle_bz = edit("sle_bz");
    em_3 = moneyBox("em_3");

    addLine(QStringLiteral("会议室名称："), sle_1);
    addLine(QStringLiteral("容纳人数："), sle_rs);
    addLine(QStringLiteral("预定人："), sle_ydr);
    addLine(QStringLiteral("预定人联系电话："), sle_dh);
    addLine(QStringLiteral("客户名称："), sle_khmc);
    addMoment(QStringLiteral("会议时间："), uo_1, em_1);
    addMoment(QStringLiteral("到"), uo_2, em_2);
    addLine(QStringLiteral("备    注："), sle_bz);
    addMoney(QStringLiteral("押金￥"), em_3);
    ui::setTabOrder({sle_1, sle_rs, sle_ydr, sle_dh, sle_khmc, uo_1, em_1, uo_2, em_2, sle_bz, em_3, cb_1, cb_2});

    connect(cb_1, &QPushButton::clicked, this, &w_hysyd::book);
}

void w_hysyd::onOpen()
{
    RoomWindow::onOpen();
    em_3->setText(QStringLiteral("0"));
}

void w_hysyd::book()
{
    const room_booking::Booking booking{sle_1->text(),        sle_khmc->text(),      sle_ydr->text(),
                                        sle_dh->text(),       momentOf(uo_1, em_1),  momentOf(uo_2, em_2),
                                        moneyOf(em_3),        sle_bz->text()};
    if (room_booking::bookRoom(booking, reporter()))
        announceDone(room_booking::kBookedText);
}
