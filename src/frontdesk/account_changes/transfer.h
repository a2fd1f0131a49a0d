#pragma once

#include "frontdesk/account_changes/account_moves.h"

#include <QString>
#include <optional>

// 费用转帐 (w_trans_zz): what a guest owes for one room goes onto a guest in house.
//
// transfer() refuses, before any write: no guest on either side (kChooseGuests), the same account
// on both sides (kSameAccount), and what account_moves::move refuses (a source account not there,
// an account settled and gone, a target that already stays in the room:
// account_moves::targetStaysText); a target without an account fails it (kFailedText alone). Then, in one operation, account_moves::move with the
// room (in house: its stay row; checked out: its unsettled history rows) and its open charges;
// the source's whole deposit goes along when it is left with nothing (it then becomes 离开 3,
// 预付款 0), else only the room's share (the stay row's 预付款, or the history rows'); the
// target's 离开 is not touched. jd_yjb gets "费用转帐" rows of −x and +x. The commit is tested.
// Done: kDoneText; Failed: kFailedText and, on the next line, the failure.
namespace account_transfer {

using account_moves::Outcome;

struct Request {
    QString fromGuest;        // tv_1's chosen item: data
    QString fromRoom;         //                     label
    bool checkedOut = false;  // rb_2: the source list holds guests gone without settling
    QString toGuest;          // tv_2's chosen item: data
};

inline const QString kChooseGuests = QStringLiteral("请先选择要转帐的客人!");
inline const QString kSameAccount = QStringLiteral("已在同一客人帐上,不能再转帐!");
inline const QString kDoneText = QStringLiteral("转帐成功!");
inline const QString kFailedText = QStringLiteral("转帐不成功!");
inline const QString kQuestionTitle = QStringLiteral("询问");
// The question before the transfer: "是否确认将【赵一】房号:101 费用转入【钱二】房号:102".
QString questionText(const QString &fromName, const QString &fromRoom, const QString &toName, const QString &toRoom);

// The checks made before the question (no guest chosen, the same account): the refusal, or none.
std::optional<Outcome> refusalBeforeAsking(const Request &request);

Outcome transfer(const Request &request);

} // namespace account_transfer
