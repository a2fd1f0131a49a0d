/*
 * Rents a room directly: the constructor sets up a deposit and an amount row in larger type,
 * opening puts both at 0, and cb_1 hands the typed rental to room_rental.
 */
#include "members/meeting_rooms/w_hyszy.h"

#include "members/meeting_rooms/names.h"
#include "members/meeting_rooms/rental_data.h"
#include "uikit/colors.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/type_size.h"

#include <QLabel>
#include <QPushButton>

namespace {

QFont arial(int pointSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

w_hyszy::w_hyszy(QWidget *parent) : RoomWindow(names::w_hyszy, QStringLiteral("会议室租用"), Form::Rental, parent)
{
    setFont(arial(9, false));
    ui::setTypeSize({em_1, em_2}, 9);
    em_3 = moneyBox("em_3");
    em_4 = moneyBox("em_4");
    // The money row in 12-point bold, its figures white on the colour of an active title bar.
    const auto moneyRow = [this](const QString &caption, nvo_color_editmask *box) {
        // addMoney hands back the row's labels, so they can take a font of their own instead of
        // the window's 9-point one.
        const MoneyLabels labels = addMoney(caption, box);
        labels.caption->setFont(arial(12, true));
        labels.unit->setFont(arial(12, true));
        ui::setTypeSize(box, 12, QFont::Bold);
        box->setTextColor(colors::kWhite);
        box->setBackColor(colors::kActiveTitle);
    };
    moneyRow(QStringLiteral("押金￥"), em_3);
    moneyRow(QStringLiteral("金额￥"), em_4);
    endTabOrder();
    connect(cb_1, &QPushButton::clicked, this, &w_hyszy::rent);
}

void w_hyszy::onOpen()
{
    // The base opening runs first, so the zeros are the last thing written to both boxes.
    RoomWindow::onOpen();
    em_3->setText(QStringLiteral("0"));
    em_4->setText(QStringLiteral("0"));
}

void w_hyszy::rent()
{
    // Deposit first, amount second, both as typed at the moment of the click; a false return
    // announces nothing.
    if (room_rental::rentRoom(typedRental(moneyOf(em_3), moneyOf(em_4)), reporter()))
        announceDone(room_rental::kRentedText);
}
