#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QString>
#include <optional>

class Transaction;

// What the extension windows read, besides their list of stays: the guest in a handed-over
// room, the guest's account, the room's type and floor. Reads only, of the latest committed rows.
namespace extend_stay {

struct GuestPair {
    QString number;  // 客人编号
    QString name;    // 姓名
};
// The guest of the first current stay (lowest 序号) in `room`: none when the room has no stay;
// a failed read is not ok, with the database's text.
struct GuestInRoom {
    std::optional<GuestPair> guest;
    bool ok = true;
    QString databaseText;
};
GuestInRoom guestInRoom(Transaction &t, const QString &room);

// 客人信息表 of a guest in house (离开 0), texts trimmed.
struct GuestAccount {
    QString name;               // 姓名
    QString nativePlace;        // 籍贯
    QString ethnicGroup;        // 民族
    int companions = 0;         // 随行人数
    QDateTime registered;       // 登记时间; invalid when null
    QString guestType;          // 客人类型
    QString idType;             // 证件类型
    QString idNumber;           // 证件号码
    std::optional<int> payment; // 付费方式: 1 cash, 2 sign bill, 3 cheque, 4 bank card
    QString signUnit;           // 签单部门
    QString signer;             // 具体签单人
    Money deposit;              // 预付款, to the cent
};
// None with the database's text (empty when there is simply no such guest in house).
struct GuestRead {
    std::optional<GuestAccount> account;
    QString databaseText;
};
GuestRead readGuest(Transaction &t, const QString &number);

// The payment kind as st_10 shows it: "现金付费", "签单付费", "支票付费", "银行卡付费", else
// "未知付费方式".
QString paymentText(const std::optional<int> &payment);

// 客房信息表 of a room: 规格名称 and 楼层名称 (trimmed); none without a row or when the read failed.
struct RoomPlace {
    QString type;
    QString floor;
};
std::optional<RoomPlace> readRoomPlace(Transaction &t, const QString &room);

// The room fee the guest's stay in `room` has run up at `now` at its price, and what it counts:
// by the day, unit price × days stayed (extension_figures.h); by the hour (记价方式 not "1"), its
// room charge at `now` as check-out computes it, with the room's hourly rules and this PC's
// check-out times, over the hours that charge counts. None when there is no such stay, it has no
// planned days, an hourly stay's room takes no hourly stays (the room charge stops), or a read
// failed; `why`, when given, tells which.
struct FeeSoFar {
    Money fee;        // em_4
    double days = 0;  // st_32, and 实住天数 of the closed segment: days, or hours (to the half)
};
struct NoFeeSoFar {
    enum class Cause { NoStay, NoPlannedDays, NotAnHourlyRoom, ReadFailed };
    Cause cause = Cause::NoStay;
    QString databaseText;  // ReadFailed: the database's text
};
std::optional<FeeSoFar> feeSoFar(Transaction &t, const QString &guest, const QString &room, const QDateTime &now,
                                 NoFeeSoFar *why = nullptr);

} // namespace extend_stay
