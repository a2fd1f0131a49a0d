/*
 * Books a meeting room: RoomWindow supplies the form, and this window adds the deposit box and
 * hands the fields to room_booking.
 */
#include "members/meeting_rooms/w_hysyd.h"

#include "members/meeting_rooms/booking_data.h"
#include "members/meeting_rooms/names.h"
#include "uikit/nvo_color_edits.h"

#include <QLineEdit>
#include <QPushButton>

w_hysyd::w_hysyd(QWidget *parent) : RoomWindow(names::w_hysyd, QStringLiteral("会议室预定"), Form::Booking, parent)
{
    em_3 = moneyBox("em_3");
    addMoney(QStringLiteral("押金￥"), em_3);
    // Comes after the deposit box is added, so that the buttons follow it in the Tab order.
    endTabOrder();
    connect(cb_1, &QPushButton::clicked, this, &w_hysyd::book);
}

void w_hysyd::onOpen()
{
    RoomWindow::onOpen();
    em_3->setText(QStringLiteral("0"));
}

void w_hysyd::book()
{
    const room_booking::Booking booking{sle_1->text(), sle_khmc->text(), sle_ydr->text(), sle_dh->text(),
                                        start(),       end(),            moneyOf(em_3),   sle_bz->text()};
    // On failure the reporter has the message and the window keeps its input; only a booking that
    // succeeded is announced to the board.
    if (room_booking::bookRoom(booking, reporter()))
        announceDone(room_booking::kBookedText);
}
