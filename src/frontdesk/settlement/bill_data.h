#pragma once

#include "frontdesk/settlement/settlement_request.h"
#include "platform/money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class Transaction;

// What the settlement reads of a guest's bill: the account while it is not settled, the rooms
// the guest still occupies, the unsettled stays with their room charges, the open other charges
// per room net of the parts paid at an interim settlement, and the merged bill the guest is in.
// Reads only. Every amount is read to the cent (Money, half away from zero), so every sum of
// them is exact.
namespace bill_data {

// 客人信息表 of a guest not yet settled (离开 0).
struct Guest {
    std::optional<int> sex;      // 性别: 1 男, anything else 女
    QDateTime registered;        // 登记时间
    QString guestType;           // 客人类型, trimmed
    std::optional<int> payment;  // 付费方式: 1 cash, 2 sign bill, 3 cheque, 4 bank card
    QString signUnit;            // 签单部门, trimmed
    QString signer;              // 具体签单人, trimmed
    Money deposit;               // 预付款
    QString oneCard;             // yktkh, trimmed
};
// The account of that number and exactly that name; none with why (the database's text, or
// empty when there is no such account not yet settled).
struct GuestRead {
    std::optional<Guest> guest;
    QString failure;
};
GuestRead readGuest(Transaction &t, const QString &number, const QString &name);

// A list read: its rows, or none with the database's text.
template <typename T>
struct ListRead {
    std::optional<QList<T>> rows;
    QString failure;
};

// 客房客人入住表: a room the guest still occupies (dw_1), by room.
struct RoomInHouse {
    QString room;         // 房间名称
    QDateTime checkIn;    // 入住时间
    int plannedDays = 0;  // 预住天数
};
ListRead<RoomInHouse> readRoomsInHouse(Transaction &t, const QString &guest);

// 客房客人入住历史表: an unsettled stay of the guest (dw_2, 已结账 0), in the order written.
struct Stay {
    qint64 historyId = 0;     // 历史编号
    QString room;             // 房间名称 (name)
    QDateTime checkIn;        // 入住时间 (indate)
    QDateTime checkOut;       // 退房时间 (outdate)
    double daysStayed = 0;    // 实住天数 (day): days, or months for a monthly guest
    Money due;                // 应付价格 (paymoney)
    bool audited = false;     // ys_flag "1": the night audit has passed it
};
ListRead<Stay> readUnsettledStays(Transaction &t, const QString &guest);

// 附加费用表: what the guest still owes besides room charges (dw_3), one line per room (by
// room): the charges of the guest's open rows of the room (结账 0) less the parts of them paid
// at an interim settlement (yjdhf, yjcyf, yjzf), each row counted once. Settled rows were paid
// when they were settled and count no more.
ListRead<settlement::OtherCharges> readOpenCharges(Transaction &t, const QString &guest);
// What one open row of 附加费用表 still owes (each charge less what interim settlements paid of it)
// added to `lines`, the rows read by room: a room's first row starts its line.
void addOpenCharge(QList<settlement::OtherCharges> &lines, const settlement::OtherCharges &owed);

// u_bzb lists the guest as a member of a merged bill (i_bz); a failed read is no.
bool inMergedBill(Transaction &t, const QString &guest);

// One line of the merged-bill list (d_bzlb): a member of the group and one of his rooms with an
// unsettled stay.
struct GroupRoom {
    QString guest;  // bh: u_bzb.krbh
    QString name;   // xm: the name the group keeps
    QString room;   // fjh
    bool operator==(const GroupRoom &) const = default;
};
// The members of the group `group` (u_bzb.zbh) with their unsettled rooms, members in the order
// they joined, each member's rooms in the order written. A member without an unsettled stay
// gives no line; a failed read gives the lines read before it.
QList<GroupRoom> readGroupRooms(Transaction &t, const QString &group);

} // namespace bill_data
