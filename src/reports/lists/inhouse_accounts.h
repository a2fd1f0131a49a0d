#pragma once

#include "hotel/room_charge.h"
#include "platform/money.h"
#include "platform/row.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Transaction;

// The accounts of the guests in house (客人信息表.离开 = 0) as the in-house list and the
// deposit-short reminder work them out: per open stay (客房客人入住表) its day rate, deposit share
// and room fee so far (the report form of the room charge, on the settings the caller gives, at
// the server's time the caller gives or read with the stay), and the posted charges of 附加费用表,
// settled or not: by guest each with the amount already paid (yjdhf, yjcyf, yjzf), or by stay
// what is left unpaid of them. Every list comes from one grouped read; nothing is written.
namespace inhouse_accounts {

// What is left to pay of the telephone, dining and sundry charges: each less its part paid.
struct Unpaid {
    Money phone;
    Money dining;
    Money sundry;

    Money total() const { return phone + dining + sundry; }
};

struct Charges {
    Money phone;       // 电话费
    Money dining;      // 餐饮费
    Money sundry;      // 杂费
    Money paidPhone;   // yjdhf
    Money paidDining;  // yjcyf
    Money paidSundry;  // yjzf

    Unpaid unpaid() const { return {phone - paidPhone, dining - paidDining, sundry - paidSundry}; }
    Money posted() const { return phone + dining + sundry; }
    Money paid() const { return paidPhone + paidDining + paidSundry; }
};

struct Stay {
    // From eachStay (read() leaves it empty): the stay's 客人编号, 房间名称, 入住时间 (a local
    // date-time; as read when it is empty or not one), 预住天数, 预付款, 预定价格 and 记价方式, the
    // guest's 姓名, 性别, 出生日期, 民族, 随行人数, 客人类型, 登记时间, 离开时间, 付费方式, 签单编号,
    // 实付款, 离开, 黑名单, 签单部门, 客人类别 and gb, the stay's 序号 and its unpaid charges.
    Row row;
    QString guest;
    QString room;
    Money rate;     // 预定价格 ÷ 预住天数 to one decimal (shown only); 0 for 预住天数 empty or 0
    Money deposit;  // the stay's 预付款, 0 when empty
    // The fee so far; none when the stay has no 预定价格 or 入住时间 (0 for 预住天数 below 1).
    std::optional<Money> fee;
    Unpaid unpaid;  // from eachStay: of this guest and room
};

// Reads the open stays of the guests in house with their guest's columns and what is unpaid of
// the charges of their guest and room, and gives each to `take` as it is read, in stay order
// (序号); `take` may take the values of its row. False when the read failed (t.sqlerrtext tells
// why); stays may have been given before.
using StaySink = std::function<void(Stay &)>;
bool eachStay(Transaction &t, const room_charge::Settings &settings, const QDateTime &now, const StaySink &take);

// A guest in house with the charges of every room he was charged in, left or not.
struct Guest {
    QString number;  // 客人编号
    QString name;    // 姓名
    Money deposit;   // 预付款, 0 when empty
    Charges charges;
};

struct InHouse {
    QList<Stay> stays;    // in stay order (序号)
    QList<Guest> guests;  // every guest in house, by guest number
};

// Reads the open stays of the guests in house and the guests with their charges; each stay's fee
// on `settings` at the server's time read with the stay's row (serverTimeAsRead). False when a
// read failed (t.sqlerrtext tells why); `out` then holds nothing.
bool read(Transaction &t, const room_charge::Settings &settings, InHouse &out);

} // namespace inhouse_accounts
