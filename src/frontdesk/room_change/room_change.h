#pragma once

#include "frontdesk/room_change/price_proposal.h"

#include <QString>
#include <optional>

// 客人换房 (w_trans_replace and its English copy): one stay of a guest moves from one of the
// guest's rooms to a vacant room, in one operation on sqlca.
//
// What the window does before change(): it asks its confirmation; it reads the stay
// (stayToMove(), room_change_data.h) and stops at a stay without 记价方式 (kNoPricing); it reads
// changesType(); for a change of room type it asks its second question and opens the price
// dialog on propose() (price_proposal.h), and passes the dialog's answer as `terms` (the exit
// button ends the press: change() is not called). Nothing is written before change().
//
// change() re-reads the stay and refuses, before any write:
//   - a guest without a stay in the old room, or a stay without 记价方式 (kNoPricing);
//   - the same room as old and new;
//   - a change of room type without terms, or with days below 1;
//   - without the room-price right (session g_xgfj 1): a change of room type with no price to
//     propose (a daily price of 0: room_prices::kNoContractPrice for a contract stay, else
//     kNoNewPrice), a price other than the proposal's daily price × the days given, or a fee
//     other than the proposal's (kNoPriceRight); the proposal is made again for the time of the
//     terms (Proposal::at, when within the day before the change), so terms proposed before
//     midnight still match after it.
// Then, in this order, the first failure rolling back everything:
//   0. holds the old room's row (room_leaving), before its stay leaves it, then the stay's row
//      and the guest's account row (客人信息表), in this order (the deposits hold the stay before
//      the account too), before the stay is read: a charge posted on another PC waits for the
//      change and then finds the stay in the new room;
//   1. takes the new room: 当前状态 0 → 1 in the statement; a room no longer vacant (another PC
//      took it) refuses with roomTakenText(), nothing written;
//   2. re-points the guest's earlier 换房 history rows from the old room to the new (hffj), and
//      moves the room fees posted for the guest in the old room to the new (room_fee_postings::
//      moveToRoom: jd_gffb rows, the jd_gffzb total added into the new room's), where check-out
//      reads them;
//   3. change of room type: closes the old room's segment (stay_segments, by g_gff): czflag 换房,
//      hffj and the posting's room the new room, czsm "A换为B" ("A to B" for the English window),
//      the fee of the terms, the calendar days so far; its 说明 the stay's remark with the change
//      note "yy-MM-dd hh:mm由A换房为B";
//   4. deletes the guest's stay row of the old room and inserts the new one: the whole new room
//      (床位数 and 床位使用数 its beds), the stay's 姓名, 折扣, 记价方式, 预付款 and sfbm, the
//      logged-in operator, the stay's ys_flag and ystf_flag; same type: the stay's 入住时间, 预住天数, 预定价格 and 入住说明; change
//      of room type: the server time, the terms' days and price, the remark with the change note;
//   5. moves the guest's charges of the old room to the new (charge_moves) and the guest's
//      deposit rows (jd_yjb.fjh; in a row booked for several rooms, "101;103", the old room's
//      name is replaced, the others kept);
//   6. logs the change in 客人换房表 (old_fj and new_fj the daily rates, booked price ÷ days);
//   7. sets the old room to be cleaned (2) when no stay is left in it, else partly occupied (5)
//      (room_leaving::settle);
//   8. commits (tested).
// Nothing is shown here. After a Changed outcome the window: renews the door card when door locks
// are on (tavrinel().g_mk 1: door_locks with the guest, the old and the new room), shows
// kChangedText under kChangedTitle, closes itself and refreshes the room boards.
namespace room_change {

struct Request {
    QString guest;    // userid: 客人编号
    QString oldRoom;  // the marked room of lb_1, up to its "("
    QString newRoom;  // the marked room of lb_2, up to its "("
    bool english = false;            // the English window: czsm "A to B"
    std::optional<Proposal> terms;   // the price dialog's answer (days, beds, price, fee); a change
                                     // of room type needs it, a same-type move ignores it
};

struct Outcome {
    enum class Kind {
        Changed,
        Refused,     // refused before any write; the window keeps what it shows
        RoomTaken,   // the new room was no longer vacant; nothing written
        Failed,      // a statement or the commit failed; rolled back, `text` says which
    };
    Kind kind = Kind::Failed;
    QString title;
    QString text;
    bool typeChanged = false;  // Changed: the room type changed (a segment was closed)
};

inline const QString kChangedTitle = QStringLiteral("提示：");
inline const QString kChangedText = QStringLiteral("换房操作成功!");
inline const QString kRefusalTitle = QStringLiteral("提示：");
inline const QString kNoPricing = QStringLiteral("取记价方式出错!");
inline const QString kSameRoom = QStringLiteral("新房间与原房间相同,不能换房!");
inline const QString kNoTerms = QStringLiteral("换房前后规格不一样,请输入新的预住天数和预定价格!");
inline const QString kDaysBelowOne = QStringLiteral("预住天数必须大于0!");
inline const QString kNoPriceRight = QStringLiteral("你没有修改房价的权限，不能修改换房房价和房费!");
inline const QString kNoNewPrice = QStringLiteral("新房型没有可用的房价，请由有修改房价权限的操作员办理!");
// "102房已被占用,请重新选择!"
QString roomTakenText(const QString &room);
// A failed read or history write, and any other failure: kFailed under kFailedTitle, the failure
// on the next line. A failed write of the stay row, the account, the log or the rooms (state or
// deposit rows): its own text (below) under kWriteFailedTitle, the database's on the next line.
inline const QString kFailedTitle = QStringLiteral("错误：");
inline const QString kFailed = QStringLiteral("换房不成功!");
inline const QString kWriteFailedTitle = QStringLiteral("出错");
inline const QString kStayWriteFailed = QStringLiteral("写入 roomstay 出错!");
inline const QString kLogWriteFailed = QStringLiteral("写入 \"客人换房表\" 出错!");
inline const QString kRoomWriteFailed = QStringLiteral("写入 \"roominfo\" 出错!");
inline const QString kAccountWriteFailed = QStringLiteral("写入 \"user information\" 出错!");
inline const QString kReadFailed = QStringLiteral("读取入住信息出错!");
inline const QString kWakeUpWriteFailed = QStringLiteral("写入电话提醒服务出错!");

// The history's czsm of a change: "101换为102", English "101 to 102".
QString changeNote(const QString &oldRoom, const QString &newRoom, bool english);

Outcome change(const Request &request);

} // namespace room_change
