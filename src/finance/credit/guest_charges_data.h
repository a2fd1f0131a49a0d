#pragma once

#include "platform/dw_definition.h"
#include "platform/money.h"

#include <QDateTime>
#include <QString>
#include <optional>

class Transaction;

// What one guest's bill was made of, read only: the guest's stays in the stay history
// (客房客人入住历史表) and, for one stay, its details with the guest's settled telephone, dining
// and sundry charges of that room (附加费用表).
namespace guest_charges {

inline const QString kReadFailedTitle = QStringLiteral("提示");
inline const QString kReadFailed = QStringLiteral("读取资料出现如下错误：");

// The stays list dw_trans_deppay2_more of the guest given as its one argument (:guest), in the
// order they were written: name (房间名称), in (入住时间), out (退房时间), day (实住天数), money
// (应付价格), 客人编号 and 历史编号.
const dw::Definition &dw_trans_deppay2_more();

// One stay of the history.
struct StayDetail {
    qint64 historyId = 0;    // 历史编号
    qint64 plannedDays = 0;  // 预住天数
    qint64 discount = 0;     // 折扣, percent
    Money agreedPrice;       // 预定价格
    QDateTime checkIn;       // 入住时间
    QDateTime checkOut;      // 退房时间
    Money due;               // 应付价格
    double daysStayed = 0;   // 实住天数 (one decimal place)
    QString checkInClerk;    // 开房处理服务员, trimmed
    QString checkOutClerk;   // 退房处理服务员, trimmed
    QString note;            // 说明, trimmed
    // The guest's settled telephone, dining and sundry charges in the stay's room (附加费用表):
    // every settled row of that guest and room (a merge of accounts can leave two); zero when
    // there is none.
    Money settledCharges;
};

// The outcome of a read: the value, or why there is none (`failure` holds the database's text,
// empty when the read found nothing).
template <typename T>
struct Read {
    std::optional<T> value;
    QString failure;
};

// The guest's stay in `room` with that history number, with his settled charges in the room.
Read<StayDetail> readStay(Transaction &transaction, const QString &guest, const QString &room, qint64 historyId);

// What the detail page shows of an amount (whole cents, no trailing zeros: "120", "42.5") and of
// the days stayed (the whole days, a fraction dropped).
QString amountText(Money amount);
QString wholeDaysText(double days);

} // namespace guest_charges
