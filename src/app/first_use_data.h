#pragma once

#include <QDateTime>
#include <QString>

class Operation;

// The first use of a new database (系统设置表 row 3 整型值 0): the administrator's password is
// set, the database is marked used, and the PC that does it becomes the first front-desk
// terminal with the administrator on duty and his first shift opened.
namespace first_use {

inline const QString kFirstTerminal = QStringLiteral("总台一号机");
inline const QString kAdministrator = QStringLiteral("系统管理员");
// The failure when the database was no longer unused (another PC initialised it meanwhile).
inline const QString kDoneElsewhere = QStringLiteral("该数据库已由另一台电脑完成初始化，请重新启动系统！");

// A step: the writes above, the mark dated `now`'s day, the shift opened at `now`.
bool record(Operation &op, const QString &passwordDigest, const QDateTime &now);

// The action: the step in one transaction timed by the server clock and, once committed, this
// PC's terminal setting. False when it failed (the operation has reported why; nothing is kept).
bool initialise(const QString &password);

} // namespace first_use
