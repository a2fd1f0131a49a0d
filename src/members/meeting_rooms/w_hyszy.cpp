#include "members/meeting_rooms/w_hyszy.h"

#include "members/meeting_rooms/names.h"
#include "members/meeting_rooms/rental_data.h"
#include "platform/controls.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"

#include <QLineEdit>
#include <QPushButton>

w_hyszy::w_hyszy(QWidget *parent) : RoomWindow(names::w_hyszy, QStringLiteral("会议室租用"), parent)
{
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
    em_3 = moneyBox("em_3");
    em_4 = moneyBox("em_4");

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
    addMoney(QStringLiteral("押金￥"), em_3);
    addMoney(QStringLiteral("金额￥"), em_4);
    ui::setTabOrder({sle_1, sle_rs, sle_khmc, sle_ydr, sle_dh, sle_zjmc, sle_zjhm, uo_1, em_1, uo_2, em_2, sle_bz, em_3,
                     em_4, cb_1, cb_2});

    connect(cb_1, &QPushButton::clicked, this, &w_hyszy::rent);
}

void w_hyszy::onOpen()
{
    RoomWindow::onOpen();
    em_3->setText(QStringLiteral("0"));
    em_4->setText(QStringLiteral("0"));
}

void w_hyszy::rent()
{
    const room_rental::Rental rental{sle_1->text(),        sle_khmc->text(),     sle_ydr->text(),  sle_dh->text(),
                                     sle_zjmc->text(),     sle_zjhm->text(),     momentOf(uo_1, em_1),
                                     momentOf(uo_2, em_2), moneyOf(em_3),        moneyOf(em_4),    sle_bz->text()};
    if (room_rental::rentRoom(rental, reporter()))
        announceDone(room_rental::kRentedText);
}
