#pragma once

#include "platform/money.h"

#include <QString>
#include <optional>
#include <variant>

class Operation;

// Turning a VIP customer's points into cash: the entry checked, then one operation on the member
// connection lowers the points where they are kept (the card account's dqjf for a customer whose
// card has one when the redemption runs, and u_vipkh.ljjf follows it; otherwise ljjf itself),
// relatively and only when enough are left, and writes the journal row of u_djb.
namespace points_redemption {

// The customer picked in the list, held from the pick until the redemption.
struct Customer {
    QString number;            // vipbh
    QString name;              // khmc
    QString card;       // hykh; empty when none
    qint64 points = 0;  // as the list showed them when picked
};

struct Redemption {
    Customer customer;
    qint64 points = 0;  // redeemed, at least 1
    Money amount;       // paid out
    QString remark;     // bz, trimmed
    QString clerk;      // czy: login_name
};

// What the operator entered.
struct Entry {
    std::optional<Customer> customer;
    QString points;
    QString coefficient;
    QString remark;
    QString clerk;
};

inline const QString kNoCustomer = QStringLiteral("请先在列表中双击选择要兑换积分的客户!");
inline const QString kPointsNotWhole = QStringLiteral("兑换积分必须是大于0的整数!");
inline const QString kAboveBalance = QStringLiteral("兑换积分不能大于当前积分!");
inline const QString kCoefficientInvalid = QStringLiteral("兑换系数必须是不小于0的数字!");

// The cash for `points` at `coefficient` as typed: points times coefficient, to the cent, half
// away from zero. Nothing when either text is no valid entry (points a whole number of at least
// 1, coefficient a plain decimal of at least 0 with at most 6 places) or the amount is beyond
// what the journal's column holds.
std::optional<Money> amountFor(const QString &points, const QString &coefficient);

// The redemption the entry asks for, or the text telling why it is refused.
std::variant<Redemption, QString> prepare(const Entry &entry);

// The points before and after, as the redemption found and left them.
struct Balances {
    qint64 before = 0;
    qint64 after = 0;
};

// Lowers the customer's points and writes the journal row (rq the server's time), in the
// caller's operation on the member connection. Points no longer there (another PC redeemed
// them meanwhile) or a customer that is gone fail the operation with a text saying so.
std::optional<Balances> redeem(Operation &members, const Redemption &redemption);

} // namespace points_redemption
