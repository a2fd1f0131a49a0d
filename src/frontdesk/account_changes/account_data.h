#pragma once

#include "platform/dw_definition.h"
#include "platform/money.h"

#include <QString>
#include <optional>

class Transaction;

// What the account-change windows read (nothing here writes or shows anything).
namespace account_data {

// A guest account (客人信息表) as the windows show it.
struct Account {
    QString guest;    // 客人编号
    QString name;     // 姓名, spaces trimmed
    Money deposit;    // 预付款 (null reads 0)
    int state = 0;    // 离开: 0 in house, 1 settled and left, 3 registered
};

// The account of `guest` (spaces around it ignored). None when there is none or the read failed
// (t.sqlcode tells: 100 none, -1 failed, the database's text in t.sqlerrtext).
std::optional<Account> readAccount(Transaction &t, const QString &guest);

// The tree's double-click display: "赵一_101" (the name empty when there is no account).
QString guestAndRoom(Transaction &t, const QString &guest, const QString &room);

// The split's proposed amount: the 预付款 of the guest's stay row of the room (0 when there is
// none or it is empty).
Money roomDeposit(Transaction &t, const QString &guest, const QString &room);

// d_bzb1: the merge window's in-house list, 客人编号, 姓名 and 离开 of every account with 离开 0.
const dw::Definition &d_bzb1();
// d_bzb: the merge list, in memory only (never retrieved nor saved): krbh and xm shown,
// u_id and zbh hidden.
const dw::Definition &d_bzb();

} // namespace account_data
