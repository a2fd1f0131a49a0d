#pragma once

#include "hotel/session.h"

#include <QString>
#include <QStringList>

#include <optional>

class Operation;
class Transaction;

// The right levels of 权限等级表 behind the level window: the reads, the steps that write a
// level inside a running operation, and one action per change of the window. The flags of a
// level are read by session::readRights and written from a session::Rights (a flag is stored 1
// when granted, 0 otherwise).
namespace rights {

// Every level name, trimmed of spaces, in the order the database gives them; nothing when the
// read fails.
std::optional<QStringList> levelNames(Transaction &t);

// Steps.
// Inserts the level `name` with all eighteen flags at 0.
bool insertLevel(Operation &op, const QString &name, const QString &failText);
// Writes the flags of `level`; a level that is gone (another PC deleted it) fails with `failText`.
bool writeFlags(Operation &op, const QString &level, const session::Rights &flags, const QString &failText);
// Deletes `level` and the operators of that level.
bool deleteLevelAndOperators(Operation &op, const QString &level, const QString &failText);

// The failures the actions report (title "错误"), followed by the database's text when it gives one.
inline const QString kNameCheckFailed = QStringLiteral("权限等级读取错误！");
inline const QString kAddFailed = QStringLiteral("增加权限等级出错，请重试或与系统管理员联系！");
QString storeFailedText(const QString &level);
QString deleteFailedText(const QString &level);

// Actions.
enum class AddResult {
    Added,   // created with no rights and committed
    Blank,   // the name is empty once trimmed: nothing done, nothing shown
    Exists,  // a level of that name is there: nothing written, nothing shown
    Failed,  // the check, the insert or the commit failed: rolled back and reported
};
// Creates the level `typedName` (trimmed of spaces) with all eighteen flags at 0.
AddResult addLevel(Transaction &t, const QString &typedName);

enum class WriteResult {
    Done,         // committed
    Failed,       // a statement or the commit failed, or the level is gone: rolled back and reported
    LastManager,  // refused (nothing written, nothing shown): no operator who may log in would be
                  // left to manage operators
};
// Stores `flags` as the flags of `level`. Refused when it takes the last operator-management
// right from every operator who may log in.
WriteResult storeFlags(Transaction &t, const QString &level, const session::Rights &flags);
// Deletes `level` and its operators in one operation, refused on the same condition.
WriteResult deleteLevel(Transaction &t, const QString &level);

} // namespace rights
