#include "frontdesk/reservations/reserve_lookups.h"

#include "frontdesk/check_in/stays_data.h"
#include "hotel/room_prices.h"
#include "hotel/settings_rows.h"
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
    return room.beds - stays::bedsInUse(t, text::trimSpaces(room.room)).value_or(0);
}

GuestPanel guestPanel(Transaction &t, const QString &number, const QString &name)
{
    if (number.isEmpty() || name.isEmpty())
        return {};
    GuestPanel panel;
    panel.number = number;
    panel.name = text::trimSpaces(name);
    const auto row =
        t.selectOne(QStringLiteral("SELECT 证件类型, 证件号码, 客人类型, 付费方式, 签单部门, 具体签单人 "
                                   "FROM 客人信息表 WHERE 客人编号 = ? AND 姓名 = ? AND (离开 IS NULL OR 离开 <> 1)"),
                    {number, name});
    if (t.sqlcode != 0 || !row)
        return panel;
    panel.documentType = text::trimSpaces(row->text(QStringLiteral("证件类型")));
    panel.documentNumber = text::trimSpaces(row->text(QStringLiteral("证件号码")));
    panel.stayType = text::trimSpaces(row->text(QStringLiteral("客人类型")));
    panel.payment = int(row->integer(QStringLiteral("付费方式")));
    panel.signUnit = text::trimSpaces(row->text(QStringLiteral("签单部门")));
    panel.signer = text::trimSpaces(row->text(QStringLiteral("具体签单人")));
    return panel;
}

std::optional<QString> priceName(Transaction &t, const QString &stayType)
{
    const auto type = settings_rows::stayType(t, text::trimSpaces(stayType));
    if (!type)
        return std::nullopt;
    return text::trimSpaces(type->priceName);
}

Money typePrice(Transaction &t, const QString &roomType, const QString &stayType)
{
    return room_prices::standardPrice(t, roomType, stayType).value_or(Money());
}

RoomPrice roomPrice(Transaction &t, const QString &guest, const QString &stayType, const QString &roomType,
                    const QDate &today)
{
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
