/*
 * Gathers what the reservation window shows and charges by passing the caller's Transaction on to
 * the shared basket, stay, guest panel and price reads. Results come back as plain values: a
 * failed read of the free rooms stays an empty optional for the caller to report, while a missing
 * account or price becomes an empty or zero one.
 */
#include "frontdesk/reservations/reserve_lookups.h"

#include "frontdesk/check_in/stays_data.h"
#include "hotel/room_prices.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace reserve_lookups {

RoomTypes roomTypes(Transaction &t)
{
    RoomTypes types;
    types.complete = t.selectEach(QStringLiteral("SELECT 规格名称 FROM 客房规格表"), {},
                                  [&types](const QStringList &, QVector<QVariant> &values) {
                                      types.names.append(text::trimSpaces(values.value(0).toString()));
                                  });
    return types;
}

std::optional<QList<basket::FreeRoom>> freeRooms(Transaction &t, const std::optional<QString> &type)
{
    return basket::readFreeRooms(t, type, basket::Admission::Reservation);
}

int freeBeds(Transaction &t, const basket::FreeRoom &room)
{
    // A room of 4 beds with 1 in use gives 3.
    return room.beds - stays::bedsInUse(t, text::trimSpaces(room.room)).value_or(0);
}

GuestPanel guestPanel(Transaction &t, const QString &number, const QString &name)
{
    if (number.isEmpty() || name.isEmpty())
        return {};
    GuestPanel panel;
    panel.number = number;
    panel.name = text::trimSpaces(name);
    // readGuest gets the name as it was handed over; only the copy shown has its blanks trimmed.
    panel.account = guest_panel::readGuest(t, number, name).value_or(guest_panel::GuestAccount());
    return panel;
}

Money typePrice(Transaction &t, const QString &roomType, const QString &stayType)
{
    return room_prices::standardPrice(t, roomType, stayType).value_or(Money());
}

RoomPrice roomPrice(Transaction &t, const QString &guest, const QString &stayType, const QString &roomType,
                    const QDate &today)
{
    // The type's price goes in first and stands unless an agreed price replaces it below.
    RoomPrice price{typePrice(t, roomType, stayType), {}};
    if (text::trimSpaces(stayType) != room_prices::kContractStayType)
        return price;
    const room_prices::ContractPrice agreed =
        room_prices::guestContractPrice(t, guest, roomType, room_prices::Pricing::ByDay, today);
    if (agreed.price)
        price.price = *agreed.price;
    else
        price.refusal = agreed.refusal;
    return price;
}

} // namespace reserve_lookups
