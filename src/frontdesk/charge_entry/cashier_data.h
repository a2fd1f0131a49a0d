#pragma once

#include "frontdesk/charge_entry/charge_entry_data.h"
#include "platform/money.h"

#include <QString>
#include <optional>

class Transaction;

// What the cashier (w_krxf) reads and how it shows a bill, without widgets. Every read binds
// its values; a failed read shows nothing and counts as no row, as the cashier always did.
namespace cashier {

// The point the cashier sells at: the u_syd row of that name (blanks around it ignored). A name
// without a row, or a failed read, gives the name alone: no number, price column or warehouse.
charge_entry::CashPoint readCashPoint(Transaction &t, const QString &name);

// A guest as the guest fields show him: number (sle_1) and name (sle_2).
struct Guest {
    QString number;
    QString name;
};
// The guest of a room the cashier opens with: of the room's occupancy rows the first by
// check-in order (序号), with the guest number and name the row holds. None when the room has
// no row.
std::optional<Guest> readGuestOfRoom(Transaction &t, const QString &room);
// The name of a guest in the house (客人信息表 with 离开 = 0); empty when there is none.
QString readInHouseName(Transaction &t, const QString &guest);

// st_23: the total of a new bill, and of a bill whose lines came back from the entry window
// ("合计￥25.5元": the sum in the general number format).
inline const QString kNewBillTotal = QStringLiteral("合计￥0.00元");
QString totalText(Money total);

} // namespace cashier
