#pragma once

#include "frontdesk/account_changes/account_moves.h"

#include <QString>
#include <QStringList>

// 客房并帐 (w_kfbz): the accounts of the listed guests go onto one main account.
//
// merge() refuses, before any write: an empty main number or one without an account (kFailedText,
// with no database text after it), and a main account settled and gone (kMainLeft), also with
// nothing listed to merge.
// Then, in one operation, for each listed guest other than the main account, in list order:
// account_moves::move of the whole account with its whole deposit (the guest becomes 离开 3,
// 预付款 0; jd_yjb gets "客房并帐" rows of −x and +x); the main account becomes 离开 0 (from 3).
// The step refuses, writing nothing: a main account settled and gone meanwhile (kMainLeft), a
// listed guest settled and gone (guestLeftText), and a listed guest who shares a room with the
// main account, also one an earlier listed guest brought along (clashText). A listed number
// without an account gives up its rows all the same, with no deposit. Every statement is tested: a failure at any guest undoes them all. Done:
// kDoneText (also with nothing to merge); Failed: kFailedText directly followed by the failure.
namespace account_merge {

using account_moves::Outcome;

struct Request {
    QString mainGuest;      // sle_2: 主帐编号
    QStringList guests;     // dw_1's krbh, in list order
};

inline const QString kDoneText = QStringLiteral("并帐成功!");
inline const QString kFailedText = QStringLiteral("并帐不成功!");
inline const QString kMainLeft = QStringLiteral("主帐客人已结帐离开,不能并帐!");
// "客人26-05-08002与主帐客人同住房间101,不能并帐!"
QString clashText(const QString &guest, const QString &room);
// "客人26-05-08002已结帐离开,不能并帐!"
QString guestLeftText(const QString &guest);

Outcome merge(const Request &request);

} // namespace account_merge
