#pragma once

#include "hotel/room_charge.h"
#include "platform/money.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class Transaction;

// What the check-out window reads: the guest's in-house account and rooms, one room's stay with
// the rules its charge needs, the housekeeping release of a room, the member and one-card
// discount rates and the merged bill the guest settles in. Reads only; nothing is shown here.
namespace check_out_data {

// 客人信息表 of a guest in house (离开 0).
struct GuestAccount {
    QString name;                  // 姓名
    std::optional<int> sex;        // 性别: 0 女, else 男
    QString nativePlace;           // 籍贯
    QString ethnicGroup;           // 民族
    int companions = 0;            // 随行人数
    QDateTime registered;          // 登记时间
    QString guestType;             // 客人类型
    QString idType;                // 证件类型
    QString idNumber;              // 证件号码
    std::optional<int> payment;    // 付费方式: 1 cash, 2 sign bill, 3 cheque, 4 bank card
    QString signer;                // 具体签单人
    Money deposit;                 // 预付款
    QString oneCard;               // yktkh, trimmed
};
// The account of that number and name while in house; none with the database's text (empty
// when there is simply no such account).
struct GuestRead {
    std::optional<GuestAccount> account;
    QString databaseText;
};
GuestRead readGuest(Transaction &t, const QString &number, const QString &name);

// xy_hygl.hyklx of a one-card number, trimmed; empty when there is no such card or the read fails.
inline const QString kDiscountCard = QStringLiteral("折扣卡");
QString cardKind(Transaction &members, const QString &card);

// The rooms the guest occupies (客房客人入住表), each once, trimmed, by name. On a failure the
// rooms read before it and the database's text.
struct RoomsRead {
    QStringList rooms;
    bool ok = true;
    QString databaseText;
};
RoomsRead readRooms(Transaction &t, const QString &guest);

// One room of the guest as its charge needs it.
struct RoomData {
    QString room;                   // 房间名称 as asked
    QString type;                   // 客房信息表.规格名称 (empty without a room row)
    QString floor;                  // 楼层名称
    int discount = 0;               // 折扣, shown only
    QString remark;                 // 入住说明
    room_charge::Stay stay;
    room_charge::HourlyRule hourly;
    Money posted;                   // jd_gffzb.zff of the guest and room
};
// None when the guest's stay in the room cannot be read or is gone, with the database's text.
struct RoomRead {
    std::optional<RoomData> data;
    QString databaseText;
};
RoomRead readRoom(Transaction &t, const QString &guest, const QString &room);

// Housekeeping has released the guest's stay in the room (ystf_flag "1"); a failed read or a
// missing row is no release.
bool checkOutAllowed(Transaction &t, const QString &guest, const QString &room);
// The guest's stay in the room has passed the night audit (ys_flag "1"); a failed read or a
// missing row has not.
bool passedNightAudit(Transaction &t, const QString &guest, const QString &room);

// A discount rate: the share of the amount the guest pays, numerator / denominator.
struct Rate {
    qint64 numerator = 1;
    qint64 denominator = 1;
    // The discounted amount, rounded to whole yuan (a half away from zero).
    Money of(Money amount) const;
    bool operator==(const Rate &) const = default;
};
// The level's dzbl (tenths) of a one-card discount card (xy_hygl 折扣卡, xy_hysz); none for
// other kinds, unknown cards and levels without a rate.
std::optional<Rate> oneCardRate(Transaction &members, const QString &card);

// The merged bill (u_bzb) the guest settles in: its number (zbh, the main account's guest
// number) and that account's name (empty when it is not found). None when the guest is in no
// merged bill or the read fails; a guest in several goes with the lowest number.
struct MergedBill {
    QString number;
    QString name;
};
std::optional<MergedBill> mergedBillOf(Transaction &t, const QString &guest);

} // namespace check_out_data
