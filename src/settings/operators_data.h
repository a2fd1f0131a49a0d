#pragma once

#include "platform/dw_definition.h"
#include "platform/dw_predicate.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class Operation;
class Transaction;

// The operator table 操作员工表: adding, deleting and editing accounts, and the rule that the
// hotel always keeps an operator who can log in (禁止登录 = 0) and whose level holds right 6
// (操作员管理). Windows gather input and show results; the database work is here.
namespace operators {

// Input limits: name 20 GBK bytes, password 30 characters, address and note 200 GBK bytes,
// identity card and phone 18 digits.
constexpr int kNameBytes = 20;
constexpr int kPasswordCharacters = 30;
constexpr int kTextBytes = 200;
constexpr int kNumberDigits = 18;
constexpr int kRightCount = 18;
constexpr int kManagementRight = 6;

// Labels of the eighteen right flags, flag n at index n - 1.
const QStringList &rightLabels();

// A name is also the base name of the operator's photo file, so it holds no path separator,
// none of the characters reserved in file names (\ / : * ? " < > |) and no control character.
bool isForbiddenNameCharacter(QChar c);

// The checks of a new account, in the order the add window runs them.
enum class AddCheck {
    Passed,
    NameEmpty,
    NameTooLong,
    NameCharacters,
    PasswordTooShort,
    PasswordsDiffer,
    NoLevel,
};

// What the add window takes: name and level trimmed, the passwords exactly as typed.
struct NewAccount {
    QString name;
    QString password;
    QString confirmation;
    QString level;
    QString identityCard;
    QString phone;
    QString address;
    QString note;
};

// Trims the typed values (name, level and details; the passwords stay as typed).
NewAccount trimmed(NewAccount account);
AddCheck check(const NewAccount &account);
// The message of a failed check ("提示").
QString checkText(AddCheck check);

enum class AddResult {
    Added,
    Refused,    // a check failed (nothing written, nothing shown)
    NameTaken,  // an operator of that name exists (nothing written, nothing shown)
    Failed,     // the database refused; the message has been shown and nothing is left behind
};

// One operation: the name's existence check and the insert of the account with the digest of
// the trimmed password, both flags 0 and `createdAt` (the server's time) as creation time.
AddResult addAccount(Transaction &transaction, const NewAccount &account, const QDateTime &createdAt);
inline const QString kAddFailed = QStringLiteral("账号新建失败，请重试！");

// The level names of 权限等级表, trimmed, in the order the database gives them; none when the
// read failed.
std::optional<QStringList> levelNames(Transaction &transaction);

// One row of the operator lists: 姓名 and 等级名称 as stored.
struct Account {
    QString name;
    QString level;
};
std::optional<QList<Account>> accounts(Transaction &transaction);

// --- the manager rule ---
// Every change that may take away the last operator who can log in and holds right 6 (deleting
// or barring an operator, taking right 6 from a level, deleting a level) runs in one operation:
//
//     Operation op(db::sqlca());
//     if (!operators::beginManagerChange(op, failText)) return;
//     ... the change ...
//     if (!operators::managerRemains(op, refusal)) return;   // rolled back, refusal shown
//     op.commit();
//
// beginManagerChange opens the transaction and locks the levels that hold right 6 (the lock the
// level window takes too), so that such changes on two PCs run one after the other and the
// count sees what the other left.
bool beginManagerChange(Operation &operation, const QString &failText);
// Counts, inside the operation, the operators who can log in and whose level holds right 6;
// none left: rolls back, shows `refusal` and returns false.
bool managerRemains(Operation &operation, const QString &refusal);
// The same count outside any change; -1 when the read failed.
int loginManagers(Transaction &transaction);

inline const QString kOnlyAccount = QStringLiteral("系统中唯一的员工账号，你不能删除");
inline const QString kLastManagerDelete = QStringLiteral("系统中唯一的有账号管理权限的员工账号，你不能删除");
inline const QString kLastManagerBar = QStringLiteral("系统中唯一的有账号管理权限的员工账号，你不能禁止其登录");

// The operators whose level holds right 6, with their 禁止登录 (the delete window's check).
const dw::Definition &dw_mana_del_only();
// The rows of dw_mana_del_only that count for deleting `name`: another operator who may log in.
dw::Predicate otherLoginManager(const QString &name);

// One operation: deletes `name` unless it is locked (锁定 = 1), and only while an operator who
// can log in and manage operators remains. False when nothing was deleted (message shown).
bool deleteAccount(Transaction &transaction, const QString &name);

// --- the accounts window ---
const dw::Definition &dw_manager_info();

// The eighteen flags of a level; none when the read failed or the level has no row.
std::optional<std::array<bool, kRightCount>> levelRights(Transaction &transaction, const QString &level);

struct Details {
    QString name;
    bool barred = false;  // 禁止登录
    bool locked = false;  // 锁定
    QString phone;
    QString identityCard;
    QString address;
    QString note;
};
// One operator's flags and personal data, trimmed; none when the read failed or no such row.
std::optional<Details> details(Transaction &transaction, const QString &name);

// One operation: writes the two flags and the four personal fields (trimmed) of `name`.
// Barring keeps the manager rule. False when nothing was saved (message shown).
bool saveDetails(Transaction &transaction, const QString &name, const Details &values);

} // namespace operators
