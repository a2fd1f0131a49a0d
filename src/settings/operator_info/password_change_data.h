#pragma once

#include <QString>

class FailureReporter;
class Operation;
class Transaction;

// Writes of the password change (w_manager_chgpwd).
namespace password_change {

// The first line of every failure of the change; the cause follows on the next line.
inline const QString kFailed = QStringLiteral("你的密码修改失败，错误可能如下：");

// True when the operator's row can be read (asked before the window's question).
bool operatorOnFile(Transaction &t, const QString &name);

// A step: stores `digest` as the password of operator `name`. The row must change: an operator
// deleted since the window read it fails the change.
bool storePassword(Operation &op, const QString &name, const QString &digest);

// The action: the logged-in operator's password becomes `newPassword`, trimmed of spaces and
// stored as its digest; once committed, the session's digest follows. A password that breaks
// the rule (text::checkNewPassword) is refused with the rule's message. Failures go to
// `reporter`, by default a message box titled "失败". True when committed.
bool changeOwnPassword(const QString &newPassword, FailureReporter *reporter = nullptr);

} // namespace password_change
