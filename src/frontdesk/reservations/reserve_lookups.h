#pragma once

#include "frontdesk/check_in/basket_data.h"
#include "frontdesk/check_in/guest_panel_data.h"
#include "platform/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Transaction;

// The reads of the reservation window: the room types, the rooms that can be reserved, the
// guest panel and the price of a room for the guest. Reads only, each of the latest committed
// rows; values are bound, never spliced into a statement.
namespace reserve_lookups {

// The room types (客房规格表.规格名称, blanks around them dropped), in the database's order.
struct RoomTypes {
    QStringList names;
    bool complete = true;  // false: the read failed (the names read before stay)
};
RoomTypes roomTypes(Transaction &t);
inline const QString kTypesUnreadableTitle = QStringLiteral("错误");
inline const QString kTypesUnreadable = QStringLiteral("类别列表从数据库中读取错误！");

// The rooms that can be reserved: every room in no basket (of any guest, on any PC), whatever
// its state (the dates decide at completion), of `type` when one is given; in room order.
// None when the read failed.
std::optional<QList<basket::FreeRoom>> freeRooms(Transaction &t, const std::optional<QString> &type);
inline const QString kFreeRoomsUnreadable = QStringLiteral("空闲房间读取出错!");

// The beds of `room` not let to a current stay (the room's 床位数 less the beds in use); may be
// 0 or below. Beds in use that cannot be read count as none.
int freeBeds(Transaction &t, const basket::FreeRoom &room);

// The guest panel (st_22 .. st_29) for a hand-over pair: the number and name handed over, with
// the account guest_panel::readGuest finds (the check-in window's read).
struct GuestPanel {
    QString number;                     // st_22: as handed over
    QString name;                       // st_23
    guest_panel::GuestAccount account;  // st_24 .. st_29; empty without an account
    bool shown() const { return !number.isEmpty(); }
};
// Nothing unless both are given. The account is the guest of that number and name who has not
// departed (离开 not 1); without one the panel shows the number and name alone.
GuestPanel guestPanel(Transaction &t, const QString &number, const QString &name);

// The price per day of `roomType` for the guest's stay type; 0 when there is none (a contract
// stay, a stay type that names no price column, an unknown room type).
Money typePrice(Transaction &t, const QString &roomType, const QString &stayType);

// The price per day of a room picked for the guest: the price of its type, or for a contract
// guest (协议入住) the agreed price of the guest's contract unit valid on `today` (the PC's
// date). Without an agreed price `refusal` says why (title room_prices::kContractTitle) and the
// price is that of the type.
struct RoomPrice {
    Money price;
    QString refusal;
};
RoomPrice roomPrice(Transaction &t, const QString &guest, const QString &stayType, const QString &roomType,
                    const QDate &today);

} // namespace reserve_lookups
