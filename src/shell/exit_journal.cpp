/*
 * Writes the logged-in operator's exit row and commits it; the commit is reached only when the
 * write succeeded.
 */
#include "shell/exit_journal.h"

#include "hotel/login_journal.h"
#include "hotel/session.h"
#include "platform/operation.h"
#include "platform/transaction.h"

bool journalExit()
{
    // Declared before op, so it outlives it.
    CollectingReporter silent;
    Operation op(db::sqlca(), QStringLiteral("错误"), &silent);
    return login_journal::write(op, login_journal::Exit, session::current().login_name, 0,
                                QStringLiteral("写入员工登录表出错!"))
        && op.commit();
}
