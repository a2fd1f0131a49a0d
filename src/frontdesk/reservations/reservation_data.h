#pragma once

#include "platform/money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The reservations (u_kfydb, one row per reserved room of a guest) and what the two windows do
// with them, without widgets: completing a reservation from the guest's basket, turning
// reservations into stays, cancelling one. Each action is one operation on sqlca: every check
// first, the writes, a tested commit; nothing is shown here and nothing happens outside the
// database before the commit (the outcome tells the window what to show and do after it).
namespace reservations {

enum class Language { Chinese, English };

// One row of u_kfydb.
struct Reservation {
    qint64 id = 0;        // u_id
    QString room;         // fjh
    QString guest;        // krbh
    QString name;         // xm
    QString booker;       // ydr
    QString phone;        // lxdh
    QString operatorCode; // ydczy
    QDate arrival;        // ksrq (the day; stored at 00:00)
    QDate departure;      // jcrq, the last reserved day
    int days = 0;         // ts: planned days, entered per room
    Money amount;         // fj: the reserved amount of all the days, discounted, to the cent
    int discount = 100;   // zk: percent charged
    QString note;         // bz
};

// The guest's reservations, by arrival then room (the list of 预定处理). None when the read failed.
std::optional<QList<Reservation>> readReservations(const QString &guest);

// What an action tells its window.
struct Outcome {
    enum class Kind { Done, Declined, Refused, Failed };
    Kind kind = Kind::Failed;
    QString title;
    QString text;
};

// --- completing a reservation (完成 of w_trans_reserve / w_trans_reserve_e) ---

// One line of the window's basket (入住临时表), as the window added it.
struct BasketLine {
    QString room;      // 房间名称
    QString type;      // 规格名称
    int days = 1;      // 预住天数
    Money amount;      // 预定价格: all the days, discounted, to the cent
    int discount = 100;  // 折扣
    QString note;      // 说明
};

struct Completion {
    Language language = Language::Chinese;
    QString guest;         // st_22
    QString guestName;     // st_23, for the messages
    QString booker;        // sle_1
    QString phone;         // sle_2
    QDate arrival;         // uo_1
    QDate departure;       // uo_2
    // The basket lines this window added (another PC's lines of the same guest are not ours).
    QList<BasketLine> lines;
};

// The question before a completion ("请确认以下数据是否正确：…"), in the window's language.
QString confirmationText(const Completion &completion);

// Completes: without a line that names a room the Chinese window is refused ("此操作未订任何房间！")
// and the English one declined without a message; a departure before the arrival is refused.
// Then in one operation: the guest's 姓名 read (none for a guest without a 客人信息表 row: the
// rows are stored with an empty xm); per line, in room order, the room's 客房信息表 row locked (so
// two PCs reserving the room wait for each other), the room checked against its reservations
// and its current stays for the days arrival..departure (booking_overlap), and the u_kfydb row
// inserted; then this window's basket lines (reservation lines) removed and the commit. A
// conflict refuses the whole completion ("该房间该日期段已有预定或在住客!") and writes nothing;
// the basket stays. Done carries the success message.
Outcome complete(const Completion &completion);

// --- turning reservations into stays (单个转入住 / 全部转入住 of w_trans_restostay) ---

struct Conversion {
    QString guest;                   // st_22
    QString guestName;               // st_23, for the messages
    std::optional<qint64> reservation;  // the clicked row's u_id; none: every reservation of the guest
    Money deposit;                   // em_3: taken only from the operator on duty
    // The check-in time: the server's time when the button was pressed (before its question);
    // invalid: the server's time now.
    QDateTime at;
};

// What a committed conversion leaves for the window: the success text and the voucher question,
// and what to do after the commit (door cards for the rooms, the police check-in file).
struct Converted {
    QString guest;
    QString guestName;
    QStringList rooms;     // in the order converted: by room
    Money deposit;
    Money balance;         // the guest's 预付款 after the conversion
};

struct ConversionOutcome {
    Outcome outcome;                  // Done: title "操作成功", text ends with the voucher question
    std::optional<Converted> converted;  // Done only
};

// Converts in one operation, the server's time taken once. A single conversion takes the
// reservation of `reservation`; all rooms take the earliest reservation of each room of the
// guest (by arrival, then u_id), and the guest's later reservations of those rooms stay in
// u_kfydb (a guest stays in a room once at a time). Each reservation converted (by its u_id:
// another reservation of the room for other days is neither touched nor in the way) is, in room
// order (the order every PC locks rooms in): its room's row locked, the reservation deleted, the
// room checked vacant (so a check-in another PC committed meanwhile is seen), and the guest
// placed as a stay of the whole room by the stay writer (stays::placeStay: the guest not staying
// in it already); then the guest set in house (离开 0, yd_flag '1'), the deposit booked once as
// "入住押金" (cash_journal::bookDeposit: guest 预付款, jd_yjb with the rooms joined by ";",
// 期内发生明细表, u_zbyb.qyf of this terminal) and shared over the stays converted in cents
// (Money::split, the remainder on the last); then the balance read back and the commit. A
// deposit from an operator not on duty is refused; a reservation gone meanwhile (converted or
// cancelled on another PC) refuses the whole conversion.
ConversionOutcome convert(const Conversion &conversion);

// --- cancelling (取消预定) ---

// The question "确认要取消客人:…房间:…的预定吗?".
QString cancelQuestion(const QString &guest, const QString &room);
// Deletes that reservation (by u_id) and commits; a reservation gone meanwhile fails with
// "写入 "u_kfydb" 出错!".
Outcome cancel(const QString &guest, qint64 reservation);

} // namespace reservations
