#include "members/meeting_rooms/w_hyszy.h"

#include "members/meeting_rooms/names.h"
#include "members/meeting_rooms/rental_data.h"
#include "uikit/nvo_color_edits.h"

#include <QPushButton>

w_hyszy::w_hyszy(QWidget *parent) : RoomWindow(names::w_hyszy, QStringLiteral("会议室租用"), Form::Rental, parent)
{
    em_3 = moneyBox("em_3");
    em_4 = moneyBox("em_4");
    addMoney(QStringLiteral("押金￥"), em_3);
    addMoney(QStringLiteral("金额￥"), em_4);
    endTabOrder();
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
    if (room_rental::rentRoom(typedRental(moneyOf(em_3), moneyOf(em_4)), reporter()))
        announceDone(room_rental::kRentedText);
}
