#pragma once

#include "frontdesk/extend_stay/extension.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QVariantList>

class Transaction;

// What both extensions ask before they write: the stay they address and the checks of the
// request. Private to the extensions.
namespace extend_stay::checks {

// Texts of the checks.
// The stay would be left with no planned day, and so with no price a day.
inline const QString kTooFewDays = QStringLiteral("续住后预住天数不能少于1天!");
inline const QString kNegativeAmount = QStringLiteral("金额不能为负数!");
inline const QString kRemarkTooLong = QStringLiteral("入住说明不能超过200个字!");
inline const QString kNoPlannedDays = QStringLiteral("该房间的预住天数不足1天,不能算出入住单价,不能续住!");
inline const QString kStayGone = QStringLiteral("该客人在该房间的入住记录已不存在!");
inline const QString kStayReadFailed = QStringLiteral("读取客房客人入住表出错!");
inline const QString kStayWriteFailed = QStringLiteral("写入客房客人入住表出错!");
inline const QString kRoomReadFailed = QStringLiteral("读取客房信息表出错!");
inline const QString kFeeReadFailed = QStringLiteral("读取房费资料出错!");  // what the fee so far needs

inline constexpr int kRemarkCharacters = 200;  // 入住说明

// The one stay row an extension works on: its 序号, still of the guest and in the room shown.
struct StayAddress {
    explicit StayAddress(const StayRef &ref);

    // The condition, with binds() in this order.
    static const QString kWhere;
    QVariantList binds() const { return {id, guest, room}; }

    qint64 id = 0;
    QString guest;  // trimmed
    QString room;   // trimmed
};

// The condition, to follow StayAddress::kWhere, that the stay row still holds the figures an
// extension read of it: 预住天数, 预定价格 (to the cent, null as 0) and 入住时间 (an invalid one
// as null). Its binds are appended to `binds`.
QString unchangedSince(int plannedDays, Money booked, const QDateTime &checkIn, QVariantList &binds);

// An amount below 0, a remark too long, a deposit from an operator who is not on duty here.
std::optional<Outcome> requestRefusal(const QList<Money> &amounts, Money deposit, const QString &remark);

// The operator may set other prices and fees than the stay's own (the room-price right).
bool mayChangePrice();

// The room is reserved on a day of first..last (a refusal).
// Unreadable reservations fail with `failTitle` and `failText`, then why on the next line.
inline const QString kReservationsUnreadable = QStringLiteral("预定资料读取出错!");
std::optional<Outcome> reservationRefusal(Transaction &t, const QString &room, const QDate &first, const QDate &last,
                                          const QString &failTitle, const QString &failText);

} // namespace extend_stay::checks
