#pragma once

#include "platform/dw_definition.h"
#include "platform/dw_predicate.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Operation;
class Transaction;

// The operator table 操作员工表: the checks of a new account, the reads behind the operator
// windows, the steps that write an account inside a running operation, and one action per
// change of a window. The actions keep the rule that the hotel always keeps an operator who can
// log in and manage operators (manager_guard.h).
namespace operators {

// Input limits: name 20 GBK bytes, address and note 200 GBK bytes, identity card and phone
// 18 digits. Passwords follow the password rule of text.h.
constexpr int kNameBytes = 20;
constexpr int kTextBytes = 200;
constexpr int kNumberDigits = 18;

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
    PasswordNotEncodable,  // the password rule (text::checkNewPassword), in its order
    PasswordTooShort,
    PasswordTooLong,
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

// One row of the operator lists: 姓名 and 等级名称 as stored.
struct Account {
    QString name;
    QString level;
};
std::optional<QList<Account>> accounts(Transaction &transaction);

// The operators whose level holds right 6, with their 禁止登录 (the delete window's check).
const dw::Definition &dw_mana_del_only();
// The rows of dw_mana_del_only that count for deleting `name`: another operator who may log in.
dw::Predicate otherLoginManager(const QString &name);

const dw::Definition &dw_manager_info();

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

// --- steps ---
// Whether an operator of that name exists; none when the read failed (the operation has failed).
std::optional<bool> accountExists(Operation &op, const QString &name, const QString &failText);
// Inserts the (trimmed, checked) account with the digest of the trimmed password, both flags 0
// and `createdAt` as creation time.
bool insertAccount(Operation &op, const NewAccount &account, const QDateTime &createdAt, const QString &failText);
// Deletes `name` unless it is locked (锁定 = 1); a locked or missing operator fails the operation.
bool deleteUnlockedAccount(Operation &op, const QString &name, const QString &failText);
// Writes the two flags and the four personal fields (trimmed) of `name`; a missing operator
// fails the operation.
bool writeDetails(Operation &op, const QString &name, const Details &values, const QString &failText);

// --- actions ---
enum class AddResult {
    Added,
    Refused,    // a check failed (nothing written, nothing shown)
    NameTaken,  // an operator of that name exists (nothing written, nothing shown)
    Failed,     // the database refused: reported ("提示"), nothing left behind
};
// Adds the account in one operation: the name's existence check and the insert; `createdAt`
// is the server's time.
AddResult addAccount(Transaction &transaction, const NewAccount &account, const QDateTime &createdAt);
inline const QString kAddFailed = QStringLiteral("账号新建失败，请重试！");

inline const QString kOnlyAccount = QStringLiteral("系统中唯一的员工账号，你不能删除");
inline const QString kLastManagerDelete = QStringLiteral("系统中唯一的有账号管理权限的员工账号，你不能删除");
inline const QString kLastManagerBar = QStringLiteral("系统中唯一的有账号管理权限的员工账号，你不能禁止其登录");

// Deletes `name` in one operation unless it is locked, and only while an operator who can log
// in and manage operators remains. False when nothing was deleted (reported, "提示").
bool deleteAccount(Transaction &transaction, const QString &name);
// Saves the flags and personal data of `name` in one operation; barring keeps the manager
// rule. False when nothing was saved (reported, "错误").
bool saveDetails(Transaction &transaction, const QString &name, const Details &values);

} // namespace operators
