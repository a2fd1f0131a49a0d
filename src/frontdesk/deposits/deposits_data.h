#pragma once

#include "hotel/cash_journal.h"
#include "platform/money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class Transaction;

// What the deposit windows read of a stay, and the two postings (take, pay back), without
// widgets. Reads take the transaction; a posting is one operation ending in a tested commit and
// comes back as an outcome the window shows.
namespace deposits {

// A failed read is shown in a box with this title and heading, the database's text after it.
inline const QString kReadFailTitle = QStringLiteral("错误");
inline const QString kReadFailText = QStringLiteral("读取资料出现如下错误：");

// A read: the value, or none with the text of the failed read box (failText empty: no row, which
// is no failure).
template <typename T>
struct Read {
    std::optional<T> value;
    QString failText;
    bool failed() const { return !failText.isEmpty(); }
};

// 姓名 of the guest number; no row is a failure.
Read<QString> readGuestName(Transaction &t, const QString &guest);
// 预付款 of the stay of the guest and room (null counts as 0).
Read<Money> readStayDeposit(Transaction &t, const QString &guest, const QString &room);
// 预付款 of the guest's account that has not left (离开 <> 1).
Read<Money> readAccountDeposit(Transaction &t, const QString &guest);

// The room's type (规格名称 of 客房信息表) and the booked price of the room's stay (预定价格 of
// 客房客人入住表 by room alone: 0 when the room holds no stay or more than one).
struct RoomLine {
    QString type;
    Money bookedPrice;
};
RoomLine readRoomLine(Transaction &t, const QString &room);

// The guest's current stays with the deposit each holds (预付款 of 客房客人入住表, null as 0), in
// the order they were checked in: the rooms a refund by guest may take the amount from.
struct StayDeposit {
    QString room;  // 房间名称, trimmed
    Money deposit;
};
Read<QList<StayDeposit>> readStayDeposits(Transaction &t, const QString &guest);

enum class Direction { Take, Refund };

struct Posting {
    Direction direction = Direction::Take;
    QString guest;
    QString name;
    QString room;
    Money amount;
    cash_journal::PaidBy paidBy = cash_journal::PaidBy::Cash;  // a refund is always cash
    QDateTime at;
};

struct Outcome {
    enum class Kind { Posted, Refused, Failed };
    Kind kind = Kind::Failed;
    QString title;
    QString text;
    bool posted() const { return kind == Kind::Posted; }
};

inline const QString kRefusedTitle = QStringLiteral("提示");
inline const QString kFailTitle = QStringLiteral("出错");

// Takes the deposit (account 预付款 and csyfk, stay 预付款, jd_yjb "入住押金", and in cash the
// movement journal and the shift's qyf, by card a jd_yhjz "押金" row) or pays it back (account
// and stay 预付款 down, never below 0; jd_yjb "退返押金" −amount; the cash leaves the shift).
// Refused with nothing written: an operator not on duty here, an amount below 0, a refund above
// the deposit held (also when another PC paid part of it back meanwhile).
Outcome post(Transaction &t, const Posting &posting);

} // namespace deposits
