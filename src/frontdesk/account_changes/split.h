#pragma once

#include "frontdesk/account_changes/account_moves.h"
#include "platform/money.h"

#include <QString>

// 客房分帐(转帐) (w_kffz): one room of a guest account goes onto another guest, in house or
// registered without a room, with an amount of deposit the operator gives.
//
// split() refuses, before any write: a new number empty or without an account (kNoNewGuest), a
// new guest settled and gone (kNewGuestLeft), and what account_moves::move refuses: a source
// settled and gone, a negative amount or one above the source account's deposit
// (kMoreThanDeposit; an amount equal
// passes), a target that already stays in the room (account_moves::targetStaysText), and, when
// the room is all the source holds, an amount other than its whole deposit
// (kWholeDepositNeeded). Then, in one operation, account_moves::move of the room (its
// stay row, its unsettled history rows, its open charges) with the amount; the target becomes
// 离开 0; a source left with nothing becomes 离开 1 (its deposit is then 0). jd_yjb gets "客房分帐"
// rows of −x and +x (jd_yhjz its card part); the moved stay row's 预付款 becomes x, the rest of
// its share staying on the source's other stay rows. Done: kDoneText; Failed: kFailedText
// directly followed by the failure.
// With no room chosen, after the checks of the new guest and of the amount against the source's
// deposit (none: 0), the split fails (kFailedText alone). With the source's own number as the new
// one nothing changes owner: after the same checks the room's stay and open history rows take the
// account's 姓名 and the account is in house (离开 0).
namespace account_split {

using account_moves::Outcome;

struct Request {
    QString fromGuest;  // st_bh: 原客人编号
    QString room;       // st_fh: 房号
    QString toGuest;    // sle_1: 新客人编号
    Money amount;       // em_1: 转出押金, with cents; empty is 0
};

inline const QString kNoNewGuest = QStringLiteral("新客人编号有错误!");
inline const QString kNewGuestLeft = QStringLiteral("新客人编号已结帐离开,不能进行该操作!");
inline const QString kMoreThanDeposit = account_moves::kMoreThanDeposit;
inline const QString kWholeDepositNeeded = account_moves::kWholeDepositNeeded;
inline const QString kDoneText = QStringLiteral("分(转)帐成功!");
inline const QString kFailedText = QStringLiteral("分(转)帐不成功!");

Outcome split(const Request &request);

} // namespace account_split
