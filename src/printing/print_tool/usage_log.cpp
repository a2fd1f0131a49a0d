/*
 * Inserts a log row and later stamps its closing time, using the key that opened() returned.
 */
#include "printing/print_tool/usage_log.h"

#include "platform/clock.h"
#include "platform/operation.h"

namespace usage_log {

qint64 opened()
{
    CollectingReporter silent;
    Operation op(db::sqlca(), QString(), &silent);
    const auto row = op.selectOne(QStringLiteral("INSERT INTO tbl_log (dActeIn) VALUES (?) RETURNING iLog_id"), {pcNow()},
                                  QString());
    if (!row || !op.commit())
        return 0;
    return row->value(0).toLongLong();
}

void closed(qint64 logId)
{
    // Zero is what opened() returns on failure, so there is no row to stamp.
    if (logId == 0)
        return;
    CollectingReporter silent;
    Operation op(db::sqlca(), QString(), &silent);
    if (op.execute(QStringLiteral("UPDATE tbl_log SET dActeOut = ? WHERE iLog_id = ?"), {pcNow(), logId}, QString()))
        op.commit();
}

} // namespace usage_log
