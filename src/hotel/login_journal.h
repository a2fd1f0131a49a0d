#pragma once

#include <QDateTime>
#include <QString>

class Operation;

// The login journal (员工登录表): one row per login, exit and shift hand-over, stamped with the
// server clock (f_getdate, never the PC's).
namespace login_journal {

enum Event : int {
    HandOver = 0,
    Login = 1,
    Exit = 2,
};

// A step: writes the row for `operatorName` with `power` as its 登录权限, stamped now.
bool write(Operation &op, Event event, const QString &operatorName, qint64 power, const QString &failText);
// The same, stamped `at`: a server time the action has read already.
bool write(Operation &op, Event event, const QString &operatorName, qint64 power, const QDateTime &at,
           const QString &failText);

} // namespace login_journal
