#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class Operation;

// The one account change the transfer, the merge and the split make: what a guest account owes
// for one room, or for everything, goes onto another guest account, with deposit.
//
// Only open rows change owner (客人编号, and 姓名 where the table has one, to the target's):
//   - the stay rows (客房客人入住表) of the rooms moved, with the room fees posted for them
//     (room_fee_postings: those posted after the guest's last settled stay in the room left)
//     and their wake-up calls (u_krhx);
//   - the unsettled history rows (客房客人入住历史表, 已结账 0) of those rooms; for a room in
//     house also the stay's unsettled 换房 rows that go on in it (hffj);
//   - the open extra charges (附加费用表 结账 0) of those rooms with their detail lines
//     (charge_moves, open rows only: added into the target's open row of the room when it has one).
// Settled history rows, settled charges and the room fees of settled stays keep their owner: no
// past bill changes who paid it.
//
// The deposit moves between the accounts relatively (预付款 = 预付款 ∓ x), the source guarded so
// that it never falls below 0, and leaves its trace in the deposit journal jd_yjb: −x on the
// source and +x on the target, the rooms moved (joined by ";"), the operator (login_name), the
// operation's time and `note`. No till money moves (no shift sums). A move of 0 writes no trace.
// The card part of what moves follows it in jd_yhjz ("押金" rows of −c on the source and +c on
// the target, same rooms, operator and time), so that the deposit of each goes back the way it
// came: the source's cash moves first, the card only for what his cash does not cover (a whole
// deposit takes all of both). A split (DepositRule::Amount) leaves the moved stay row's 预付款 at
// what moved; the rest of its share stays on the source's other stay rows, then on the shares of
// his checked-out rooms.
//
// Before any write, with both accounts held, the step refuses a source (unless
// Move::sourceAccountOptional) or target that is not there or has settled and left (离开 1), a target that already holds a stay row in a room moved (stays
// are unique on room and guest, and two stays are never combined), a room move with nothing open
// in the room, and an amount the rule does not allow. The actions word the refusals about the
// target and the clash through Move; they make no checks of their own on the database.
//
// Rows are held in this order, so that two PCs never wait for each other: the source's stay rows
// moved (all of them for a split), then both accounts by guest number.
//
// A step: it writes through the Operation and never commits nor shows anything; a refusal
// writes nothing and leaves the Operation to be rolled back by the caller (it goes out of scope).
namespace account_moves {

// jd_yjb.sm of the moves.
inline const QString kTransferNote = QStringLiteral("费用转帐");
inline const QString kMergeNote = QStringLiteral("客房并帐");
inline const QString kSplitNote = QStringLiteral("客房分帐");

// Refusals and failures of the step.
inline const QString kNoSource = QStringLiteral("原客人编号有错误!");
inline const QString kNoTarget = QStringLiteral("目标客人编号有错误!");
inline const QString kSourceLeft = QStringLiteral("原客人已结帐离开,不能进行该操作!");
inline const QString kTargetLeft = QStringLiteral("目标客人已结帐离开,不能进行该操作!");
inline const QString kMoreThanDeposit = QStringLiteral("转出押金不能大于原有押金!");
inline const QString kWholeDepositNeeded = QStringLiteral("该客人已无其他房间,须将押金全部转出!");
inline const QString kDepositShort = QStringLiteral("原客人押金不足,不能转出!");
// "房间101已没有该客人未结的帐!"
QString nothingOpenText(const QString &room);
// "目标客人已住房间101,不能转帐!" (the transfer's and the split's clash)
QString targetStaysText(const QString &room);
inline const QString kAccountWriteFailed = QStringLiteral("写入 \"user information\" 出错!");
inline const QString kStayWriteFailed = QStringLiteral("写入客房客人入住表出错!");
inline const QString kHistoryWriteFailed = QStringLiteral("写入客房客人入住历史表出错!");
inline const QString kJournalWriteFailed = QStringLiteral("写入押金表出错!");
inline const QString kWakeUpWriteFailed = QStringLiteral("写入叫醒服务表出错!");
inline const QString kReadFailed = QStringLiteral("读取客人资料出错!");

// 客人信息表.离开 values the moves use.
inline constexpr int kInHouse = 0;
inline constexpr int kSettledAndLeft = 1;
inline constexpr int kRegistered = 3;

enum class Scope {
    InHouseRoom,     // one room of a guest in house: its stay row (and the stay's open history rows)
    CheckedOutRoom,  // one room of a guest gone without settling: its unsettled history rows
    WholeAccount,    // every stay row, unsettled history row and open charge of the account
};

enum class DepositRule {
    // The source's whole deposit when it is left with nothing, else the share of the rows moved:
    // the stay row's 预付款 (in house) or the sum of 预付款 of the history rows moved.
    RoomShareOrWhole,
    Whole,   // the source's whole deposit
    Amount,  // Move::amount; when the source is left with nothing it must be the whole deposit
};

struct Move {
    QString from;                      // source 客人编号 (not the target's)
    QString to;                        // target 客人编号
    Scope scope = Scope::InHouseRoom;
    QString room;                      // the room moved (not for WholeAccount)
    DepositRule deposit = DepositRule::RoomShareOrWhole;
    Money amount;                      // DepositRule::Amount
    int emptiedState = kRegistered;    // 离开 of a source left with nothing (3, or 1 for the split)
    bool targetInHouse = false;        // the target's 离开 becomes 0 (3 stays 3 otherwise)
    QString note;                      // jd_yjb.sm
    // The refusals the action words its own way.
    QString noTargetText = kNoTarget;                              // the target has no account
    QString sourceLeftText = kSourceLeft;                          // the source has settled and left
    QString targetLeftText = kTargetLeft;                          // the target has settled and left
    QString clashText = targetStaysText(QStringLiteral("%1"));     // the target already stays in room %1, or keeps its posted fees
    // A source without an account still gives up its rows, with no name and no deposit (the
    // merge); otherwise it is refused (kNoSource).
    bool sourceAccountOptional = false;
    QDateTime at;                      // the operation's time; invalid: the server clock's now
};

struct Result {
    enum class Kind {
        Done,
        Refused,  // nothing written; `text` says why
        Failed,   // a statement failed; `text` is the failure with the database's text
    };
    Kind kind = Kind::Failed;
    QString text;
    Money moved;          // Done: the deposit moved
    QStringList rooms;    // Done: the rooms moved (stay rooms first, then history rooms)
    bool emptied = false; // Done: the source holds nothing open any more
};

Result move(Operation &op, const Move &move);

// What an action shows when it ends (the windows show it; nothing here shows anything).
struct Outcome {
    enum class Kind {
        Done,     // committed
        Refused,  // nothing written; the window keeps what it shows
        Failed,   // rolled back; `text` says why
    };
    Kind kind = Kind::Failed;
    QString title;
    QString text;
};

inline const QString kPromptTitle = QStringLiteral("提示：");
inline const QString kErrorTitle = QStringLiteral("错误：");

} // namespace account_moves
