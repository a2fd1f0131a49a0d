#pragma once

#include "platform/money.h"

#include <QString>
#include <QStringList>
#include <optional>

class Transaction;

// What the vouchers read besides their rows. Reads only; a voucher writes nothing.
namespace vouchers {

// The hotel's contact data, row 1 of 酒店信息表, each value trimmed; none for a null column.
struct Contact {
    std::optional<QString> phone;     // 电话号码
    std::optional<QString> fax;       // 传真号码
    std::optional<QString> address;   // 详细地址
    std::optional<QString> postcode;  // 邮政编码
    std::optional<QString> webPage;   // 公司主页
    std::optional<QString> email;     // 电子信箱
};
// None when the row cannot be read or is missing.
std::optional<Contact> readContact(Transaction &t);

// The guest's account (客人信息表) as the settlement vouchers use it.
struct GuestFacts {
    QString type;      // 客人类型
    QString signUnit;  // 签单部门; empty when null
    Money deposit;     // 预付款, as stored
    // xj, qd, yhk: the stored parts of a joint payment; none for a null column.
    std::optional<Money> cash;
    std::optional<Money> signBill;
    std::optional<Money> bankCard;
};
// None when the guest cannot be read or has no account.
std::optional<GuestFacts> readGuest(Transaction &t, const QString &guest);

// What the guest's settlement settled, from the stored rows: the room charges of his settled
// stays (应付价格 of 客房客人入住历史表, 已结账 1) and his settled other charges (附加费用表,
// 结账 1) less the parts of them paid at an interim settlement (yjdhf, yjcyf, yjzf). Rows still
// open are not counted. A sum over no rows, or one that cannot be read, is 0.
struct SettledCharges {
    Money room;
    Money telephone;
    Money dining;
    Money sundry;
    bool operator==(const SettledCharges &) const = default;
};
SettledCharges readSettledCharges(Transaction &t, const QString &guest);

// The five notice lines of the deposit vouchers: infor1 to infor5 of section [inform] of
// vestral.ini in the program folder, each empty when the file or the key is missing.
QStringList noticeLines();

} // namespace vouchers
